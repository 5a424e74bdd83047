/*
 * Instantiates the readers of the Summon group's tables.
 */
#include "model/config/SummonTables.h"

// Defined before the include, which otherwise supplies an empty pick.
#define BRENNIC_CONFIG_PICK_Summon BRENNIC_CONFIG_READER
#include "model/config/ConfigTableReader.h"

namespace Brennic::Server::ConfigReading {

BRENNIC_CONFIG_TABLES(BRENNIC_CONFIG_PICK)

}  // namespace Brennic::Server::ConfigReading
