/*
 * Gathers the fixed names and numbers of the game in one class used as a namespace: it has no
 * instance data, and its nested structs sort the constants by purpose. The scene keys are the
 * strings handed to the scene manager, which finds a screen by comparing them with the name its
 * controller registered under. The preference keys and file names identify stored data instead, so
 * their values matter beyond one run. A changed value has to be matched wherever the same text is
 * used.
 */
#pragma once

#include <string>
#include <string_view>

namespace Brennic::Game::Constant {

// The keys and fixed values the whole game shares. Every screen key is also the name of the scene
// that holds the screen and the value its controller's SceneName() returns; keys are case-sensitive.
class Global {
public:
    // Render layer of the objects a skill cinematic highlights.
    static inline const std::string ActiveSkillLayer = "ActiveSkill";

    // These four are compile-time constants, usable in constant expressions; the layer name above
    // is a std::string object. Both speeds sit on one scale on which 2.0 is twice 1.0, so changing
    // one alone changes their ratio.
    static constexpr float SkillCinematicDuration = 0.55f;
    static constexpr float SkillCinematicSlow = 0.5f;
    static constexpr float DoubleSpeedGame = 2.0f;
    static constexpr float NormalSpeedGame = 1.0f;

    // Screen and scene keys.
    struct SceneName {
        // Popups.
        static constexpr std::string_view Inventory = "s_inventory";
        static constexpr std::string_view ResultBattleBoss = "s_resultBattleBoss";
        // The member name does not predict the key: IdleLoot is "s_idleReward". Pass the constant
        // instead of building a key from the member's name, since a wrong key finds no registered
        // screen.
        static constexpr std::string_view IdleLoot = "s_idleReward";
        static constexpr std::string_view Quest = "s_quest";
        static constexpr std::string_view EquipmentInfo = "s_equipmentInfo";
        static constexpr std::string_view CombatReport = "s_combatReport";
        static constexpr std::string_view Pause = "s_pause";
        static constexpr std::string_view TeamBuff = "s_teamBuff";
        static constexpr std::string_view FastRewards = "s_fastRewards";
        static constexpr std::string_view PopupAreaInfo = "s_popupAreaInfo";
        static constexpr std::string_view PopupMessage = "s_popupMessage";
        static constexpr std::string_view ChoosingHero = "s_popupChoosingHero";
        static constexpr std::string_view SkillToolTip = "s_popupSkillToolTip";
        static constexpr std::string_view PopupReward = "s_popupReward";
        static constexpr std::string_view PopupUsingConsumable = "s_popupUsingConsumable";
        static constexpr std::string_view PopupConfirmPurchase = "s_popupConfirmPurchase";
        static constexpr std::string_view PopupInfo = "s_popupInfo";
        static constexpr std::string_view PopupStageInfo = "s_popupStageInfo";
        // The two tooltip keys differ in more than their subject: this one ends in "Tooltip",
        // while the skill one above ends in "ToolTip". The comparison is exact, so the capital T
        // counts.
        static constexpr std::string_view PopupTooltip = "s_popupItemTooltip";
        static constexpr std::string_view PopupLevelUpAccount = "s_popupLevelUpAccount";
        static constexpr std::string_view PopupPurchasingItem = "s_popupPurchasingItem";
        static constexpr std::string_view PopupInfoUnlock = "s_popupInfoUnlock";
        static constexpr std::string_view PopupExpandSlot = "s_popupExpandSlot";
        // The key writes "Woh" where the member writes "WoH"; the scene and its controller's
        // SceneName() have to use the key's spelling.
        static constexpr std::string_view PopupWoHReward = "s_popupWohReward";
        static constexpr std::string_view PopupLanguage = "s_popupLanguage";
        static constexpr std::string_view PopupLinkAccount = "s_popupLinkAccount";
        static constexpr std::string_view PopupSwitchServer = "s_popupSwitchServer";
        static constexpr std::string_view PopupBundleInfo = "s_popupBundleInfo";
        static constexpr std::string_view PopupVipInfo = "s_popupVipInfo";
        static constexpr std::string_view PopupMailbox = "s_popupMailbox";
        static constexpr std::string_view PopupMailItem = "s_popupMailItem";
        // Entirely lower case, unlike the neighbouring popup keys, so "s_popupWatchAds" would not
        // match it.
        static constexpr std::string_view PopupWatchAds = "s_popupwatchads";
        static constexpr std::string_view PopupCommunity = "s_popupCommunity";
        static constexpr std::string_view PopupGiftCode = "s_popupGiftCode";
        static constexpr std::string_view PopupSpecialOffer = "s_popupSpecialOffer";

        // Full-screen views.
        static constexpr std::string_view Gacha = "s_gacha";
        static constexpr std::string_view GachaCinematic = "s_gacha_cinematic";
        static constexpr std::string_view LevelUp = "s_levelup";
        static constexpr std::string_view StarUpgrade = "s_starUpgrade";
        static constexpr std::string_view Blacksmith = "s_blacksmith";
        static constexpr std::string_view MainCharacterCustomization = "s_character_customize";
        static constexpr std::string_view Totem = "s_totem";
        static constexpr std::string_view Dungeon = "s_dungeon";
        static constexpr std::string_view Tower = "s_tower";
        static constexpr std::string_view Bounty = "s_bounty";
        static constexpr std::string_view Floor = "s_floor";
        static constexpr std::string_view Store = "s_store";
        static constexpr std::string_view WallOfHonor = "s_wallOfHonor";
        static constexpr std::string_view WoHLeaderBoard = "s_wohLeaderBoard";
        static constexpr std::string_view SevenDaysLogin = "s_sevenDaysLogin";
        static constexpr std::string_view Profile = "s_profile";
        static constexpr std::string_view Setting = "s_setting";
        static constexpr std::string_view IAP = "s_iap";

        // Opened both as a view and as a full-screen view.
        static constexpr std::string_view BattleBoss = "s_battleBoss";
        // For a key opened both ways, the fullScreen argument of AsyncView decides what happens
        // below it: as a full-screen view it deactivates the screen or tab it covers once shown,
        // as a plain view it leaves that active.
        static constexpr std::string_view CinematicIntro = "s_cinematicIntro";
        static constexpr std::string_view LobbyBattle = "s_lobbyBattle";

        // Main tabs, switched by the HUD's tab buttons.
        static constexpr std::string_view BaseMainMenu = "s_base_menu";
        // A tab key goes to AsyncTabView, which uses it without adding the scene prefix. It also
        // has to be in the manager's listMainTab, otherwise ExcuteCommand pushes the tab on the
        // stack like an ordinary view.
        static constexpr std::string_view ModeMainMenu = "s_mode_menu";
        static constexpr std::string_view IdleMainMenu = "s_idle_menu";
        static constexpr std::string_view Formation = "s_formation";

        // The HUD overlay.
        static constexpr std::string_view OverlayMainMenu = "s_overlay_menu";

        // Plain scenes without a screen controller.
        static constexpr std::string_view InitGame = "s_init";
        // Opening one of these through Popup or AsyncView ends in an exception after the load,
        // because no controller registers under the key.
        static constexpr std::string_view StartLoading = "s_start";
        static constexpr std::string_view MainLoading = "s_loading";
        static constexpr std::string_view MainGame = "s_mainGame";
        static constexpr std::string_view WorldMap = "s_worldMap";

        // Keys that nothing opens.
        static constexpr std::string_view Home = "s_home";
        static constexpr std::string_view PopupFloorInfo = "s_popupFloorInfo";
        static constexpr std::string_view PopupSwitchAccount = "s_popupSwitchAccount";
    };

    // Keys of the device's preferences used by the login flow.
    struct PlayerPrefKeys {
        // The stored key differs from the member name. Changing the text makes a device look under
        // a new key, so a value saved under the old one is no longer found.
        static constexpr std::string_view SkipLogin = "IsFirstLoginDone";
        static constexpr std::string_view LoginType = "LoginType";
    };

    struct AssetPath {
        // A bare asset name without folder or extension, despite the member's name.
        static constexpr std::string_view AssetPathMainCharacterBase = "PRB_base";
    };

    // The state of a claim button.
    enum class TypeCompleteButton { Complete = 0, Ready = 1, InComplete = 2 };

    // Names of binary save files.
    struct FileNames {
        // Base names without folder or extension. This "Profile" is unrelated to the screen key of
        // the same member name, which is "s_profile".
        static constexpr std::string_view Profile = "Profile";
        static constexpr std::string_view ItemInventory = "ItemInventory";
        static constexpr std::string_view CharacterCardInventory = "CharacterCardInventory";
        // The spelling "Equiment" is part of the stored name; respelling the value would address a
        // different file from the one already written.
        static constexpr std::string_view EquimentCardInventory = "EquimentCardInventory";
        static constexpr std::string_view DailyQuest = "DailyQuest";
        static constexpr std::string_view WeeklyQuest = "WeeklyQuest";
        static constexpr std::string_view CampaignQuest = "CampaignQuest";
    };
};

}  // namespace Brennic::Game::Constant
