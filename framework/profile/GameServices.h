#pragma once

#include <functional>
#include <string>

#include "framework/profile/ProfileData.h"

// What `GameServices::Init` applies the loaded settings to besides the text lookup. The sound
// manager and the ads service sit beside or above this layer, so the composition root wires them
// here; a hook left empty is skipped.
struct GameServicesHooks {
    std::function<void(bool)> SetBgmStatus;  // music on or off
    std::function<void(bool)> SetFxStatus;   // sound effects on or off
    std::function<void()> StartAds;          // started without waiting for it
};

// The holder of the local settings document and its file "/localSave.json" in the persistent data
// folder. Every reader and writer of a setting goes through `ProfileData()`; screens change its
// fields and then call `SaveData`. State belongs to the current world. Main thread only.
class GameServices {
public:
    GameServices() = delete;

    // Loads the settings (a fresh document, then `LoadData`) and applies them: music, sound
    // effects, the display language, then starts the ads service.
    static void Init();

    // Reads the file into the document. A missing file, or one that cannot be read (unreadable,
    // broken or empty JSON, a rejected type tag, a member of the wrong type, a slot list that does
    // not hold five flags), is replaced by the defaults, which are written at once; an unreadable
    // file is logged.
    static void LoadData();
    // Writes the whole document to the file, atomically; a failed write is logged and keeps the old
    // file.
    static void SaveData();
    // Deletes the file if there is one.
    static void DeleteData();

    // The current document; null until `Init` has run in this world.
    static Brennic::Game::Profile::ProfileData* ProfileData();

    static void SetHooks(GameServicesHooks hooks);
    // The file's full path: the persistent data folder followed by "/localSave.json".
    static std::string FilePath();
};
