#include "guilds/notoriety.h"

NotorietyManager& NotorietyManager::get() {
    static NotorietyManager instance;
    return instance;
}
