// The server reply check.
#include "services/gm/QorGmHelper.h"

#include <string>

#include "foundation/connectivity/Json.h"
#include "services/gm/RemoteValueText.h"

namespace airport {

const QorLog& QorGmHelper::Log() {
  static const QorLog log("QorGmHelper", DebugLevels::Info);
  return log;
}

bool QorGmHelper::GetServerResult(std::string_view response, std::optional<engine::JsonValue>& result) {
  result.reset();
  engine::JsonValue parsed = Json::Deserialize(response);
  // The reader answers null for text it cannot read.
  if (parsed.is_null()) {
    std::string shown(response.substr(0, MaxLoggedResponse));
    if (response.size() > MaxLoggedResponse) shown += "...";
    Log().Warning("Response CAN NOT be parsed: " + shown);
    return false;
  }
  if (parsed.is_object()) result = std::move(parsed);

  const engine::JsonValue* code = result ? engine::JsonMember(*result, ServerReturnCodeKey) : nullptr;
  std::string codeText;
  std::int32_t codeValue = -1;
  if (code != nullptr) {
    codeText = RemoteValueText::TextOf(*code).value_or(std::string());
    codeValue = RemoteValueText::ParseInt(codeText).value_or(0);
    if (RemoteValueText::ParseInt(codeText) == std::optional<std::int32_t>(0)) {
      // Accepted as the protocol reads it, but a text where a number belongs is the server's slip.
      if (code->is_string())
        Log().Warning("ServerReturnCode is the text \"" + codeText + "\", not a number; read as 0");
      return true;
    }
  }
  std::string line = "Server Error! ServerReturnCode: " + std::to_string(codeValue);
  if (code != nullptr) line += " result[\"" + std::string(ServerReturnCodeKey) + "\"] = " + codeText;
  Log().Error(line);
  return false;
}

}  // namespace airport
