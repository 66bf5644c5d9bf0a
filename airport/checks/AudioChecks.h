// The content rules of the sound catalogue.
#pragma once

#include "engine/core/ContentCheck.h"

namespace airport {

/// Checks a file's audio managers: the catalogue holds a record of every type a sound of the game
/// plays, and no reference of the catalogue is empty. Each failed rule is one problem line naming
/// the file and the object.
void CheckAudioContent(engine::ContentCheck& check);

}  // namespace airport
