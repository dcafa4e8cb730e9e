#include "app/action_keys_wiring.h"

#include "input/combat/alignment_ability.h"
#include "input/combat/pickpocket.h"
#include "input/construct_keys.h"
#include "input/input_hooks.h"

void installActionKeys() {
    g_inputHooks.alignmentAbility = fireAlignmentAbility;
    g_inputHooks.constructKey = constructKey;
    g_inputHooks.pickpocket = pickpocketNearest;
}
