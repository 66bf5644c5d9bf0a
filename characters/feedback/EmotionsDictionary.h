// A content-set dictionary from an emotion to an object.
#pragma once

#include "characters/feedback/Emotion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "foundation/collections/SerializableDictionary.h"

namespace airport {

/// No component holds one yet; kept for content that names it.
class EmotionsDictionary final : public SerializableDictionary<Emotion, engine::Handle<engine::GameObject>> {};

}  // namespace airport
