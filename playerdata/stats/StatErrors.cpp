// Messages of the statistics' errors and the names of declared types.
#include "playerdata/stats/StatErrors.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace airport {

InvalidCastError::InvalidCastError(const StatType& requested, const StatType& declared)
    : std::runtime_error("Cannot use a " + declared.name + " stat as " + requested.name) {}

CustomStatException::CustomStatException(const StatType& type)
    : std::runtime_error("Given Type: " + type.name + " is NOT numerical") {}

StatKeyNotFoundError::StatKeyNotFoundError(std::string_view key)
    : std::out_of_range("The stat key \"" + std::string(key) + "\" is not in the dictionary") {}

namespace stat_type_detail {

std::string DemangledName(const std::type_info& info) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(info.name());
  // Drop the namespaces of the outermost name only; template arguments keep theirs.
  const std::size_t templateStart = name.find('<');
  const std::size_t lastScope = name.rfind("::", templateStart);
  if (lastScope != std::string::npos) name.erase(0, lastScope + 2);
  return name;
}

}  // namespace stat_type_detail
}  // namespace airport
