#pragma once

#include <cstdint>
#include <string_view>

#include "platform/json/Json.h"

namespace Brennic::Rpg::Utils {

// Base of the models saved with `SaveLoadUtils`: the saver stamps `Version` with the model's
// newest version.
struct SaveModelBase {
    static constexpr std::string_view kType = "Brennic.Rpg.Utils.SaveModelBase, GameAssembly";

    virtual ~SaveModelBase() = default;
    virtual int32_t GetNewestVersion() const { return 1; }

    int32_t Version = 0;
};

BOOST_DESCRIBE_STRUCT(SaveModelBase, (), (Version))

}  // namespace Brennic::Rpg::Utils
