// Registers the staff characters' components with the content loader.
#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace airport {

void RegisterStaffComponents(engine::ComponentRegistry& registry);

}  // namespace airport
