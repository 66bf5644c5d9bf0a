// URL checks before any connection is made; parsing is libcurl's own.
#include "engine/net/UrlPolicy.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <memory>

namespace engine {

bool IsLoopbackHost(std::string_view host) {
  std::string h(host);
  if (h.size() >= 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
  in6_addr v6{};
  if (inet_pton(AF_INET6, h.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  in_addr v4{};
  if (inet_pton(AF_INET, h.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  return false;
}

std::string UrlForLog(std::string_view url) {
  const std::size_t scheme = url.find("://");
  const std::size_t start = scheme == std::string_view::npos ? 0 : scheme + 3;
  // The last '@' of the whole text counts: a password may hold an unencoded '@', '/', '?' or '#',
  // so no part of the address is sure to be past it. An '@' in a query cuts too much, never too little.
  const std::size_t at = url.rfind('@');
  if (at == std::string_view::npos || at < start) return std::string(url);
  return std::string(url.substr(0, start)) + std::string(url.substr(at + 1));
}

std::string UrlRefusal(std::string_view url) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), &curl_url_cleanup);
  if (!u) return "out of memory";
  std::string text(url);
  if (curl_url_set(u.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return "malformed address";
  char* scheme = nullptr;
  char* host = nullptr;
  curl_url_get(u.get(), CURLUPART_SCHEME, &scheme, 0);
  curl_url_get(u.get(), CURLUPART_HOST, &host, 0);
  std::string s = scheme != nullptr ? scheme : "";
  std::string h = host != nullptr ? host : "";
  curl_free(scheme);
  curl_free(host);
  if (h.empty()) return "address without a host";
  if (s == "https") return {};
  if (s == "http") {
    if (IsLoopbackHost(h)) return {};
    return "plain http is refused for " + h +
           " (only the literal loopback addresses 127.0.0.0/8 and [::1] may use it); use https";
  }
  return "scheme " + s + " is not allowed; use https";
}

}  // namespace engine
