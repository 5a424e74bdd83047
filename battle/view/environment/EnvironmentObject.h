#pragma once

#include <vector>

#include <boost/describe.hpp>

#include "battle/view/environment/EnvironmentParentModel.h"
#include "platform/assets/BundleReferences.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"

namespace Brennic::Game::Config {

// The component on the root of a ground-group scene (the root's name begins with "[BaseGroup]"):
// one reusable stretch of ground `Length` long, and every copy made of it. The stretch in the scene
// is the first member of the cache and starts hidden; a hidden member is free. The engine copies
// objects only from templates, so the group names the same stretch as a template of its bundle
// (`parentModelTemplate`) for the copies. Main thread only.
class EnvironmentObject final : public Engine::Component {
public:
    float Length = 0;
    Engine::Ref<EnvironmentParentModel> parentModel;
    Engine::TemplatePtr parentModelTemplate;
    // The stretch and its copies, in the order they were made.
    std::vector<Engine::Ref<EnvironmentParentModel>> CachedModel;

    // The first hidden member, shown; when all are in use a new copy under the group's root (its
    // ground renderer taking the lightmap data of the stretch's), shown and added. Null, with a log
    // line, when a copy is needed and the group names no template to make it from.
    EnvironmentParentModel* GetFreEnvironmentParentModel();

protected:
    void Awake() override;
};
BOOST_DESCRIBE_STRUCT(EnvironmentObject, (), (Length, parentModel, parentModelTemplate))

}  // namespace Brennic::Game::Config
