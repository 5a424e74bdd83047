/*
 * Takes asset bundles from a JSON description to live objects, and checks scene registration,
 * unloading and the errors for broken input. Most tests pack a body, read it back and then load
 * assets by name or instantiate templates. Opening a bundle registers its scene paths with the
 * world, and unloading or dropping it gives them up, so the order in which bundles are opened and
 * released matters. A component type must be registered before a body that names it is read, which
 * the fixture does for Holder.
 */
#include "platform/assets/AssetBundle.h"

#include <fstream>

#include <boost/describe.hpp>

#include "platform/anim/Animator.h"
#include "platform/assets/BundleComponentTypes.h"
#include "platform/core/Transform.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/WorldTest.h"

namespace Engine {
namespace {

// A game component whose fields name assets of its bundle and an object of its tree.
struct Holder : Component {
    TemplatePtr spawn;
    SpriteAtlasPtr atlas;
    Ref<UI::Text> label;
    int count = 0;
    bool labelSeenInAwake = false;
    // Keeps what Awake saw, because a look at the label after Instantiate could not tell whether
    // it was set before or after waking.
    void Awake() override { labelSeenInAwake = static_cast<bool>(label); }
};
// The names listed here are the keys a bundle may use for a Holder. The Awake flag is left out
// because the test fills it by running, not from data.
BOOST_DESCRIBE_STRUCT(Holder, (), (spawn, atlas, label, count))

constexpr const char* kBody = R"({
  "name": "sample",
  "textures": [{"name": "atlas_tex", "width": 512, "height": 512}],
  "sprites": [{"name": "C001", "texture": "atlas_tex", "rect": [0, 100, 256, 306]},
              {"name": "C002", "texture": "atlas_tex", "rect": [256, 100, 256, 306], "pivot": [0, 1]}],
  "atlases": [{"name": "cards", "sprites": ["C001", "C002"]}],
  "clips": [{"name": "idle", "length": 1.5, "loop": true}, {"name": "die", "length": 0.8}],
  "audioClips": [{"name": "hit", "length": 0.25}],
  "controllers": [{"name": "Hero", "parameters": [{"name": "IsRun", "type": "Bool"}],
                   "states": [{"name": "idle", "clip": "idle"}, {"name": "die", "clip": "die"}],
                   "defaultState": "idle"}],
  "objects": [
    {"name": "PRB_Holder", "position": [1, 2, 3], "scale": [2, 2, 2],
     "components": [{"type": "Holder", "spawn": "FX_Spark", "atlas": "cards", "label": "Panel/Title", "count": 4},
                    {"type": "Animator", "controller": "Hero"}],
     "children": [{"name": "Panel", "ui": true, "rect": {"sizeDelta": [300, 40]},
                   "children": [{"name": "Title", "ui": true, "components": [{"type": "Text", "text": "Hello"}]},
                                {"name": "Hidden", "active": false}]}]},
    {"name": "FX_Spark", "components": [{"type": "ParticleSystem", "duration": 0.5, "loop": false},
                                        {"type": "AudioSource", "clip": "hit", "playOnAwake": false}]}
  ],
  "scenes": [{"path": "s_sample", "roots": [{"name": "SampleRoot", "components": [{"type": "Image", "sprite": "C001"}]}]}]
})";

class AssetBundleTest : public Testing::WorldTest {
protected:
    AssetBundleTest() { world().Get<BundleComponentTypes>().Register<Holder>("Holder"); }
    // Sends the body through Pack and Read, so the container is sound and an AssetBundleError
    // thrown here is about the description or a scene path already taken.
    std::shared_ptr<AssetBundle> Read(const std::string& body) {
        return AssetBundle::Read(AssetBundle::Pack(body), "sample.bundle");
    }
};

TEST_F(AssetBundleTest, TemplatesBuildTheirTreeWithEveryComponentAndReference) {
    auto bundle = Read(kBody);
    EXPECT_EQ(bundle->name(), "sample");
    // Only top-level objects are assets of the bundle; Panel, Title and Hidden are parts of
    // PRB_Holder and are not listed.
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"PRB_Holder", "FX_Spark"}));
    GameObject& made = Instantiate(bundle->LoadTemplate("PRB_Holder"));

    EXPECT_EQ(made.name(), "PRB_Holder");
    EXPECT_EQ(made.transform().localPosition, Vector3(1, 2, 3));
    EXPECT_EQ(made.transform().localScale, Vector3(2, 2, 2));
    // An object marked "ui" gets a RectTransform; with a plain Transform the cast would give null.
    auto* panel = dynamic_cast<RectTransform*>(made.transform().Find("Panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->sizeDelta, Vector2(300, 40));
    // Looking up by path finds inactive children too.
    EXPECT_FALSE(made.transform().Find("Panel/Hidden")->gameObject().activeSelf());

    Holder* holder = made.GetComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->count, 4);
    // FX_Spark stands after PRB_Holder in the body, so a reference may point forward, and it gives
    // the same template that a lookup by name does.
    EXPECT_EQ(holder->spawn, bundle->LoadTemplate("FX_Spark"));
    EXPECT_EQ(holder->atlas->GetSprite("C002")->pivot(), Vector2(0, 1));
    ASSERT_TRUE(holder->label);
    EXPECT_EQ(holder->label->text, "Hello");
    // The path "Panel/Title" is resolved within the new tree, so the label is this copy's own Text
    // and not that of the template.
    EXPECT_EQ(&holder->label->gameObject(), &made.transform().Find("Panel/Title")->gameObject());
    EXPECT_TRUE(holder->labelSeenInAwake);  // fields are set before anything of the tree wakes

    Animator* animator = made.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // The animator enters its default state in its first step, so its clip's length is checked
    // after a frame.
    RunFrames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("idle"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 1.5f);

    GameObject& spark = Instantiate(holder->spawn);
    EXPECT_FLOAT_EQ(spark.GetComponent<ParticleSystem>()->main.duration, 0.5f);
    EXPECT_FALSE(spark.GetComponent<ParticleSystem>()->main.loop);
    EXPECT_EQ(spark.GetComponent<AudioSource>()->clip, bundle->LoadAudioClip("hit"));

    EXPECT_EQ(bundle->LoadSprite("C001")->textureRect(), UI::Rect(0, 100, 256, 306));
    EXPECT_EQ(bundle->LoadSprite("C001")->texture(), bundle->LoadTexture("atlas_tex"));
    EXPECT_FLOAT_EQ(bundle->LoadClip("die")->length, 0.8f);
    // An unknown name gives null rather than an exception.
    EXPECT_EQ(bundle->LoadTemplate("PRB_Missing"), nullptr);
}

TEST_F(AssetBundleTest, RenderersDrawWithTheBundlesSharedMaterials) {
    auto bundle = Read(R"({"materials": [{"name": "Ground", "shader": "Terrain", "keywords": ["FOG"],
                                          "colors": {"_BlendColor": [1, 0, 0], "_Color": [0, 0, 1, 0.5]}}],
        "objects": [{"name": "Stretch", "components": [{"type": "MeshRenderer", "materials": ["Ground"],
                                                        "lightmapIndex": 2, "lightmapScaleOffset": [2, 2, 0.5, 0]}],
                     "children": [{"name": "Hero", "components": [{"type": "SkinnedMeshRenderer",
                                                                   "materials": ["Ground", "Ground"]}]}]}]})");
    const MaterialPtr ground = bundle->LoadMaterial("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->shader, "Terrain");
    EXPECT_TRUE(ground->IsKeywordEnabled("FOG"));
    // A colour of three numbers gets alpha 1; one of four, such as "_Color", brings its own.
    EXPECT_EQ(ground->GetColor("_BlendColor"), Color(1, 0, 0, 1));
    EXPECT_EQ(ground->color(), Color(0, 0, 1, 0.5f));

    // Two copies are made so that the checks below can tell what is shared between them from what
    // belongs to one renderer.
    GameObject& first = Instantiate(bundle->LoadTemplate("Stretch"));
    GameObject& second = Instantiate(bundle->LoadTemplate("Stretch"));
    auto* renderer = first.GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->lightmapIndex, 2);
    EXPECT_EQ(renderer->lightmapScaleOffset, (Float4{2, 2, 0.5f, 0}));
    auto* skinned = second.transform().Find("Hero")->gameObject().GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(skinned, nullptr);
    // The same material listed twice fills two slots; the list is not reduced to distinct
    // materials.
    EXPECT_EQ(skinned->sharedMaterials().size(), 2u);
    // One tint reaches every renderer of every copy; a renderer's own copy leaves the others alone.
    ground->SetColor("_BlendColor", Color(0, 1, 0, 1));
    EXPECT_EQ(second.GetComponent<MeshRenderer>()->sharedMaterial()->GetColor("_BlendColor"),
              Color(0, 1, 0, 1));
    // Compares pointers: the renderer holds the bundle's own material, not one with equal values.
    EXPECT_EQ(skinned->sharedMaterial(), ground);
    // Asking for the renderer's own material separates it from the shared one, so painting it
    // white leaves ground green.
    renderer->material()->SetColor("_BlendColor", Color::white);
    EXPECT_EQ(ground->GetColor("_BlendColor"), Color(0, 1, 0, 1));
}

TEST_F(AssetBundleTest, ScenesLoadByPathUntilTheBundleIsUnloaded) {
    auto bundle = Read(kBody);
    EXPECT_EQ(bundle->GetAllScenePaths(), std::vector<std::string>{"s_sample"});
    // The scene is loaded beside the current one and is there after the next frame.
    world().LoadSceneAsync("s_sample", LoadSceneMode::Additive);
    RunFrames(1);
    GameObject* root = world().Find("SampleRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<UI::Image>()->sprite, "C001");

    // Without its objects: the paths and the lookups by name go, while what was already built from
    // the bundle stays.
    bundle->Unload(false);
    EXPECT_FALSE(world().HasScene("s_sample"));
    EXPECT_TRUE(bundle->GetAllScenePaths().empty());
    EXPECT_EQ(bundle->LoadTemplate("FX_Spark"), nullptr);
    EXPECT_NE(world().Find("SampleRoot"), nullptr);  // a loaded scene stays
}

TEST_F(AssetBundleTest, ABundleNeverTakesOverAScenePathHeldElsewhere) {
    // A path registered by the game itself, not by a bundle, must be protected in the same way.
    world().RegisterScene("s_start", [] {});
    EXPECT_THROW(Read(R"({"scenes": [{"path": "s_start"}]})"), AssetBundleError);
    auto first = Read(kBody);
    EXPECT_THROW(Read(kBody), AssetBundleError);  // "s_sample" is held by the open one
    // Gives up "s_sample", without which the second bundle could not open.
    first->Unload(false);
    auto second = Read(kBody);
    // The path now belongs to the second bundle, so repeating the call on the first must not
    // remove it.
    first->Unload(false);  // twice: nothing more
    EXPECT_TRUE(world().HasScene("s_sample"));
    first.reset();
    second.reset();  // dropped without unloading: its path may be taken again
    EXPECT_NE(Read(kBody), nullptr);
    // The refused bundle at the top left the earlier registration of "s_start" in place.
    EXPECT_TRUE(world().HasScene("s_start"));
}

TEST_F(AssetBundleTest, UnloadingWithItsObjectsEmptiesItsTemplatesAndPrototypes) {
    auto bundle = Read(kBody);
    // Holding the template keeps the handle usable after the unload, though not its contents.
    TemplatePtr kept = bundle->LoadTemplate("PRB_Holder");
    // Points at the Holder inside the template itself, not at one in a copy, so it shows when the
    // authored objects are destroyed.
    Ref<Holder> authored(TemplateComponent<Holder>(kept));
    ASSERT_TRUE(authored);
    bundle->Unload(true);
    RunFrames(1);
    EXPECT_FALSE(authored);
    // Instantiating an emptied template still returns an object, but a bare one without components
    // or children, and logs the reason.
    GameObject& empty = Instantiate(kept);
    EXPECT_EQ(empty.GetComponent<Holder>(), nullptr);
    EXPECT_EQ(empty.transform().childCount(), 0u);
    EXPECT_TRUE(log().Contains("has been unloaded"));
}

TEST_F(AssetBundleTest, ContainerFaultsAreNamed) {
    const std::string good = AssetBundle::Pack(kBody);
    // Two header lines come before the body, so it starts just after the second newline.
    const size_t bodyStart = good.find('\n', good.find('\n') + 1) + 1;
    std::string flipped = good;
    // Changes one bit and no length, so the size still agrees and only the checksum can reveal it.
    flipped[bodyStart + 10] ^= 1;
    std::string otherVersion = good;
    // The first match is the version at the end of the signature line. The replacement has the
    // same length, so the rest of the container stays as it was.
    otherVersion.replace(otherVersion.find(" 1\n"), 3, " 2\n");
    // Each row pairs broken bytes with a part of the expected message. "header only" ends just
    // before the newline that closes the header, while "body cut" has a whole header but seven
    // bytes too few after it.
    const struct {
        const char* what;
        std::string bytes;
        const char* fault;
    } cases[] = {
        {"empty", "", "not a bundle"},
        {"foreign", "PK\x03\x04 a zip file", "not a bundle"},
        {"json", R"({"name": "sample"})", "not a bundle"},
        {"signature only", "EMBERLODE-BUNDLE 1", "cut"},
        {"header only", good.substr(0, bodyStart - 1), "cut"},
        {"body cut", good.substr(0, good.size() - 7), "cut"},
        {"bytes after", good + "x", "damaged"},
        {"flipped byte", flipped, "checksum"},
        {"size not a number", "EMBERLODE-BUNDLE 1\nten 0123456789abcdef\n{}", "header is damaged"},
        {"other version", otherVersion, "version"},
    };
    EXPECT_EQ(AssetBundle::FindContainerFault(good), "");
    for (const auto& c : cases) {
        // Reports the fault as text without throwing; Read below must refuse the same bytes, and
        // its error must name the file.
        const std::string fault = AssetBundle::FindContainerFault(c.bytes);
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.what << ": " << fault;
        try {
            AssetBundle::Read(c.bytes, "x.bundle");
            // Reached only if Read did not throw. It records the failure and lets the remaining
            // rows run.
            ADD_FAILURE() << c.what << " opened";
        } catch (const AssetBundleError& e) {
            EXPECT_NE(std::string(e.what()).find("x.bundle"), std::string::npos) << e.what();
        }
    }
}

TEST_F(AssetBundleTest, DescriptionFaultsNameTheirPlace) {
    // Each row pairs a body with a part of the expected message. Places are written as a path of
    // keys and zero-based indexes from the root, so a second scene with a path already used is
    // reported at .scenes[1].path, and a fault in a child's component names the parent, the child
    // and the component in turn.
    const struct {
        const char* body;
        const char* fault;
    } cases[] = {
        {"{", "invalid JSON"},
        {"[]", "expected an object"},
        {R"({"objects": [{"name": "A"}, {"name": "A"}]})", "two objects named \"A\""},
        {R"({"objects": [{"components": []}]})", "without a name"},
        {R"({"sprites": [{"name": "S", "texture": "none", "rect": [0, 0, 1, 1]}]})",
         "at .sprites[0].texture"},
        {R"({"textures": [{"name": "T"}], "sprites": [{"name": "S", "texture": "T", "rect": [0, 0]}]})",
         "at .sprites[0].rect"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": "four"}]}]})",
         "at .objects[0].components[0].count"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Holder", "spawn": "Z"}]}]}]})",
         "at .objects[0].children[0].components[0].spawn: the bundle has no object named \"Z\""},
        {R"({"objects": [{"name": "A", "components": [{"count": 1}]}]})", "needs a \"type\""},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})", "at .objects[0].position"},
        {R"({"controllers": [{"name": "C", "states": [{"name": "s", "clip": "nope"}]}]})",
         "at .controllers[0].states[0].clip"},
        {R"({"controllers": [{"name": "C", "defaultState": "nope"}]})", "at .controllers[0].defaultState"},
        {R"({"scenes": [{"path": "s_a"}, {"path": "s_a"}]})", "at .scenes[1].path"},
        {R"({"materials": [{"name": "M"}, {"name": "M"}]})", "two materials named \"M\""},
        {R"({"materials": [{"name": "M", "colors": {"_Color": [1, 0]}}]})", "at .materials[0].colors"},
        {R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "materials": ["Nope"]}]}]})",
         "at .objects[0].components[0].materials[0]: the bundle has no material named \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "lightmapScaleOffset": [1]}]}]})",
         "at .objects[0].components[0]"},
    };
    for (const auto& c : cases) {
        try {
            // The container is well formed in these rows, since Read packs the body first, so the
            // error can only come from its content.
            Read(c.body);
            ADD_FAILURE() << c.body << " opened";
        } catch (const AssetBundleError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << c.body << "\n  " << e.what();
        }
    }
    EXPECT_FALSE(world().HasScene("s_a"));  // a refused bundle registers nothing
}

TEST_F(AssetBundleTest, UnknownKindsAreSkippedWithAWarning) {
    // The unknown kind stands before a known one, which shows that reading goes on after the skip
    // and the Text is still built.
    auto bundle = Read(
        R"({"objects": [{"name": "A", "components": [{"type": "FutureThing"}, {"type": "Text", "text": "x"}]}]})");
    EXPECT_TRUE(log().Contains("unknown component type \"FutureThing\""));
    GameObject& made = Instantiate(bundle->LoadTemplate("A"));
    EXPECT_EQ(made.GetComponent<UI::Text>()->text, "x");
}

TEST_F(AssetBundleTest, FilesOpenAtOnceOrOnALaterFrame) {
    const std::filesystem::path file = dataPath() / "sample.bundle";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is opened. Binary mode keeps newlines as single bytes, which the header lines and the
    // body size depend on.
    std::ofstream(file, std::ios::binary) << AssetBundle::Pack(kBody);
    // The bundle is dropped at the end of the line and gives up "s_sample"; if it were kept, the
    // second opening below would be refused.
    EXPECT_NE(AssetBundle::LoadFromFile(file), nullptr);

    Task<std::shared_ptr<AssetBundle>> later = AssetBundle::LoadFromFileAsync(file);
    // The task is still open right after the call, even for a small file; the next frame completes
    // it.
    EXPECT_FALSE(later.IsCompleted());
    RunFrames(1);
    ASSERT_TRUE(later.IsCompleted());
    EXPECT_NE(later.Result(), nullptr);

    // A file that isn't there gives null and a log line naming it, unlike damaged bytes given to
    // Read, which throw.
    EXPECT_EQ(AssetBundle::LoadFromFile(dataPath() / "missing.bundle"), nullptr);
    EXPECT_TRUE(log().Contains("missing.bundle"));
}

}  // namespace
}  // namespace Engine
