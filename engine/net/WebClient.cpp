// libcurl multi driver: start queued requests, advance transfers without waiting, finish completed ones.
#include "engine/net/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/net/UrlPolicy.h"

namespace engine {
namespace {

// Runs HTTP requests on one libcurl multi handle without blocking the frame. Send and Abort only
// add to lists; Poll starts the queued requests, carries out the aborts, lets libcurl advance the
// transfers and then finishes the completed ones. Each active Transfer owns its easy handle,
// header list and reply buffer, and the libcurl callbacks write into it. The global libcurl setup
// runs once per process, before the first multi handle is made.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Lives on the heap and is never moved, because libcurl keeps raw pointers to it and to its error
// buffer.
struct Transfer {
  std::shared_ptr<WebRequest> request;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string reply;
  std::string statusLine;
  std::size_t limit = 0;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The easy handle goes first, since it still refers to the header list.
    if (easy != nullptr) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

// Refuses a chunk whole if it would pass the limit: with 8 bytes stored and a limit of 10, a chunk
// of 3 adds nothing. The flag lets Collect tell this from a network failure.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::size_t n = size * count;
  if (t->reply.size() + n > t->limit) {
    t->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  t->reply.append(data, n);
  return n;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::size_t n = size * count;
  // libcurl does not end the header text with a zero, so the length must go with it.
  std::string_view line(data, n);
  // Each reply (after a 100 Continue, or a redirect) starts with its status line; keep the last.
  if (line.starts_with("HTTP/")) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    t->statusLine = std::string(line);
  }
  return n;
}

}  // namespace

struct WebClient::Impl {
  WebClientDef def;
  CURLM* multi = nullptr;
  std::vector<std::shared_ptr<WebRequest>> queued;
  // Keyed by easy handle, because that is what libcurl's completion messages carry.
  std::map<CURL*, std::unique_ptr<Transfer>> active;
  std::vector<std::shared_ptr<WebRequest>> toAbort;

  void Start(const std::shared_ptr<WebRequest>& request);
  void FinishAborted();
  void Collect();
};

WebClient::WebClient(WebClientDef def) : impl_(std::make_unique<Impl>()) {
  GlobalInit();
  impl_->def = std::move(def);
  impl_->multi = curl_multi_init();
}

WebClient::~WebClient() {
  // Requests still open stay in progress; whoever waited for them is going away with the world.
  for (auto& [easy, t] : impl_->active) curl_multi_remove_handle(impl_->multi, easy);
  // The transfers are destroyed after leaving the multi handle and before it is cleaned up, the
  // order libcurl requires.
  impl_->active.clear();
  curl_multi_cleanup(impl_->multi);
}

void WebClient::Send(std::shared_ptr<WebRequest> request) {
  if (!request) return;
  if (request->WasSent()) {
    Debug::LogError("WebClient: a request to " + UrlForLog(request->Url()) +
                    " was sent twice; the second send is ignored");
    return;
  }
  // Marked when queued, not when started, so a second Send before the next poll is caught too.
  request->MarkSent();
  impl_->queued.push_back(std::move(request));
}

void WebClient::Abort(const std::shared_ptr<WebRequest>& request) {
  // Only noted here, so a handler that calls Abort does not change the active map while Collect is
  // at work.
  if (request && !request->IsDone()) impl_->toAbort.push_back(request);
}

std::size_t WebClient::Pending() const { return impl_->queued.size() + impl_->active.size(); }

void WebClient::Impl::Start(const std::shared_ptr<WebRequest>& request) {
  if (std::string why = UrlRefusal(request->Url()); !why.empty()) {
    request->Finish(WebRequestResult::ConnectionError, 0, "Request refused: " + why, "");
    return;
  }
  auto t = std::make_unique<Transfer>();
  t->request = request;
  t->limit = def.maxResponseBytes;
  t->easy = curl_easy_init();
  if (t->easy == nullptr) {
    request->Finish(WebRequestResult::ConnectionError, 0, "Request could not be made (out of memory)", "");
    return;
  }
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, request->Url().c_str());
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect target would not have passed UrlRefusal, so it is not followed; a 302 ends as
  // Success with code 302.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_USERAGENT, def.userAgent.c_str());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  // Zero or less keeps libcurl's default, which puts no limit on the whole transfer.
  if (request->timeout > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(request->timeout));
  if (!def.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, def.caFile.c_str());

  for (const auto& [name, value] : request->Headers()) {
    std::string line = name + ": " + value;
    t->headers = curl_slist_append(t->headers, line.c_str());
  }
  if (request->Method() == WebMethod::Post) {
    const std::string& body = request->Body();
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // The size must be set before the body is copied; otherwise libcurl would stop at the first
    // zero byte.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body.c_str());
    // An empty body has nothing to chunk or to ask leave for.
    bool hasBody = !body.empty();
    if (request->chunkedTransfer && hasBody) t->headers = curl_slist_append(t->headers, "Transfer-Encoding: chunked");
    // An empty "Expect:" stops libcurl from adding one itself.
    t->headers =
        curl_slist_append(t->headers, request->useHttpContinue && hasBody ? "Expect: 100-continue" : "Expect:");
  } else {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  }
  // Set after the last append. libcurl does not copy the list, so the Transfer keeps it until the
  // end.
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

  if (curl_multi_add_handle(multi, e) != CURLM_OK) {
    request->Finish(WebRequestResult::ConnectionError, 0, "Request could not be started", "");
    return;
  }
  active.emplace(e, std::move(t));
}

void WebClient::Impl::FinishAborted() {
  std::vector<std::shared_ptr<WebRequest>> list;
  // The swap lets handlers call Abort during the loop; those aborts wait for the next poll.
  list.swap(toAbort);
  for (const auto& request : list) {
    // Poll has already emptied the old queue, so this finds only requests that handlers sent
    // during the same poll.
    std::erase(queued, request);
    for (auto it = active.begin(); it != active.end(); ++it) {
      if (it->second->request == request) {
        curl_multi_remove_handle(multi, it->first);
        active.erase(it);
        break;
      }
    }
    request->Finish(WebRequestResult::ConnectionError, 0, "Request aborted", "");
  }
}

void WebClient::Impl::Collect() {
  int messages = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &messages)) {
    if (msg->msg != CURLMSG_DONE) continue;
    auto it = active.find(msg->easy_handle);
    if (it == active.end()) continue;
    // Taken out of the map before the request finishes, so handlers no longer see it in Pending.
    std::unique_ptr<Transfer> t = std::move(it->second);
    active.erase(it);
    curl_multi_remove_handle(multi, t->easy);

    long code = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
    if (code < 200) code = 0;  // an interim "100 Continue" is no reply
    WebRequestResult result = WebRequestResult::Success;
    std::string error;
    // Checked first, because a refused chunk also shows up as a libcurl error.
    if (t->tooLarge) {
      result = WebRequestResult::DataProcessingError;
      error = "Reply larger than " + std::to_string(t->limit) + " bytes";
    } else if (msg->data.result != CURLE_OK) {
      result = WebRequestResult::ConnectionError;
      error = t->errorBuffer[0] != '\0' ? std::string(t->errorBuffer) : curl_easy_strerror(msg->data.result);
    } else if (code >= 400) {
      result = WebRequestResult::ProtocolError;
      // A 404 gives its full status line if one arrived, otherwise "HTTP/1.1 404".
      error = !t->statusLine.empty() ? t->statusLine : "HTTP/1.1 " + std::to_string(code);
    }
    // A throwing handler must not keep the remaining completed transfers from being finished.
    try {
      t->request->Finish(result, code, std::move(error), std::move(t->reply));
    } catch (const std::exception& ex) {
      Debug::LogException(std::string("WebRequest.Completed: ") + ex.what());
    }
  }
}

void WebClient::Poll() {
  // Handlers may send new requests; those wait for the next poll.
  std::vector<std::shared_ptr<WebRequest>> starting;
  starting.swap(impl_->queued);
  for (const auto& r : starting) {
    try {
      impl_->Start(r);
    } catch (const std::exception& ex) {
      Debug::LogException(std::string("WebRequest.Completed: ") + ex.what());
    }
  }
  // Aborts come before the perform call, so an aborted transfer makes no further progress.
  impl_->FinishAborted();
  int running = 0;
  curl_multi_perform(impl_->multi, &running);
  impl_->Collect();
}

void WebClient::OnInput(World&) { Poll(); }

void WebClient::WaitForActivity(int maxMs) {
  // Queued requests do not count here: they have no socket until Poll starts them.
  if (impl_->active.empty() || maxMs <= 0) return;
  curl_multi_poll(impl_->multi, nullptr, 0, maxMs, nullptr);
}

}  // namespace engine
