// One web request (GET, or POST of a URL-encoded form) and, once done, its outcome.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/net/WebForm.h"
#include "engine/routine/Awaitable.h"

namespace engine {

enum class WebMethod { Get, Post };

enum class WebRequestResult {
  InProgress,
  Success,              ///< a reply with an HTTP status below 400
  ConnectionError,      ///< no reply: refused address, name lookup, connection, TLS, time-out, aborted
  ProtocolError,        ///< a reply with an HTTP status of 400 or more
  DataProcessingError,  ///< the reply could not be taken (larger than the client allows)
};

/// Made with Get or Post, adjusted, then handed to WebClient::Send. Settings changed after sending
/// are ignored. A routine can wait for it: `co_yield request;`.
/// Outcomes are set on the main thread in a later frame's input phase, never inside Send.
class WebRequest final : public Awaitable {
 public:
  [[nodiscard]] static std::shared_ptr<WebRequest> Get(std::string url);
  [[nodiscard]] static std::shared_ptr<WebRequest> Post(std::string url, const WebForm& form);

  void SetRequestHeader(std::string name, std::string value) {
    headers_.emplace_back(std::move(name), std::move(value));
  }

  /// Whole transfer time-out in seconds of real time; 0 = none.
  int timeout = 0;
  /// Send the body with "Transfer-Encoding: chunked".
  bool chunkedTransfer = true;
  /// Ask the server with "Expect: 100-continue" before sending a body.
  bool useHttpContinue = true;

  [[nodiscard]] bool IsDone() const override { return result_ != WebRequestResult::InProgress; }
  [[nodiscard]] WebRequestResult Result() const { return result_; }
  /// The reply's HTTP status; 0 when there was no reply.
  [[nodiscard]] long ResponseCode() const { return responseCode_; }
  /// Empty on success; otherwise the transport error or the HTTP status line text. Never holds the
  /// request body.
  [[nodiscard]] const std::string& Error() const { return error_; }
  /// The reply body (also for protocol errors).
  [[nodiscard]] const std::string& Text() const { return text_; }

  [[nodiscard]] const std::string& Url() const { return url_; }
  [[nodiscard]] WebMethod Method() const { return method_; }
  [[nodiscard]] const std::string& Body() const { return body_; }
  [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& Headers() const { return headers_; }

  /// Raised once on the main thread when the outcome is set (before routines waiting for it resume).
  Event<WebRequest&> Completed;

  // Client side.
  WebRequest(WebMethod method, std::string url, std::string body)
      : method_(method), url_(std::move(url)), body_(std::move(body)) {}
  void Finish(WebRequestResult result, long code, std::string error, std::string text);
  [[nodiscard]] bool WasSent() const { return sent_; }
  void MarkSent() { sent_ = true; }

 private:
  WebMethod method_;
  std::string url_;
  std::string body_;
  std::vector<std::pair<std::string, std::string>> headers_;
  WebRequestResult result_ = WebRequestResult::InProgress;
  long responseCode_ = 0;
  std::string error_;
  std::string text_;
  bool sent_ = false;
};

}  // namespace engine
