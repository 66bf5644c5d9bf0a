// Request construction and completion.
#include "engine/net/WebRequest.h"

namespace engine {

// Builds requests as shared objects, and stores an outcome before raising Completed, so handlers
// can read it from the request.
std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::make_shared<WebRequest>(WebMethod::Get, std::move(url), std::string());
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WebForm& form) {
  auto r = std::make_shared<WebRequest>(WebMethod::Post, std::move(url), form.Encode());
  r->SetRequestHeader("Content-Type", "application/x-www-form-urlencoded");
  return r;
}

void WebRequest::Finish(WebRequestResult result, long code, std::string error, std::string text) {
  if (IsDone()) return;
  responseCode_ = code;
  error_ = std::move(error);
  text_ = std::move(text);
  // IsDone tests this field; result must not be InProgress, or a later Finish would overwrite the
  // outcome.
  result_ = result;
  Completed.Raise(*this);
}

}  // namespace engine
