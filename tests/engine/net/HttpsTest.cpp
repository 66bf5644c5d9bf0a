// HTTPS to a loopback TLS server: an untrusted certificate is refused, a trusted one goes through.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/net/WebClient.h"
#include "engine/net/WebRequest.h"
#include "tests/support/TempFolder.h"
#include "tests/support/loopback/LoopbackServer.h"

namespace {

// A self-signed certificate for 127.0.0.1, valid for a day, written as PEM files.
struct TestCertificate {
  engine::test::TempFolder scratch;
  std::filesystem::path folder = scratch.Path();
  std::string cert;
  std::string key;

  TestCertificate() {
    cert = (folder / "cert.pem").string();
    key = (folder / "key.pem").string();

    EVP_PKEY* pkey = EVP_EC_gen("P-256");
    X509* x = X509_new();
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    X509_gmtime_adj(X509_getm_notBefore(x), -60);
    X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
    X509_set_pubkey(x, pkey);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(x, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    for (auto [nid, value] :
         {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
      X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
      X509_add_ext(x, ext, -1);
      X509_EXTENSION_free(ext);
    }
    X509_sign(x, pkey, EVP_sha256());
    FILE* f = std::fopen(cert.c_str(), "w");
    PEM_write_X509(f, x);
    std::fclose(f);
    f = std::fopen(key.c_str(), "w");
    PEM_write_PrivateKey(f, pkey, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    X509_free(x);
    EVP_PKEY_free(pkey);
  }
};

std::shared_ptr<engine::WebRequest> RunPost(engine::WebClient& client, const std::string& url) {
  engine::WebForm form;
  form.AddField("clientApiVersion", "1.2");
  auto r = engine::WebRequest::Post(url, form);
  r->timeout = 5;
  client.Send(r);
  for (int i = 0; i < 3000 && !r->IsDone(); ++i) {
    client.Poll();
    client.WaitForActivity(10);
  }
  return r;
}

TEST(Https, CertificatesAreValidatedAndATrustedOneGoesThrough) {
  TestCertificate tls;
  loopback::ServerDef def;
  def.certFile = tls.cert;
  def.keyFile = tls.key;
  loopback::Server server(def);
  ASSERT_TRUE(server.Start());
  ASSERT_EQ(server.BaseUrl().substr(0, 8), "https://");
  const std::string url = server.BaseUrl() + "/tracker/performance";

  {
    engine::WebClient systemTrust;
    auto refused = RunPost(systemTrust, url);
    ASSERT_TRUE(refused->IsDone());
    EXPECT_EQ(refused->Result(), engine::WebRequestResult::ConnectionError);
    EXPECT_NE(refused->Error().find("certificate"), std::string::npos) << refused->Error();
  }
  EXPECT_TRUE(server.Requests().empty());

  engine::WebClientDef trusting;
  trusting.caFile = tls.cert;
  engine::WebClient client(trusting);
  auto ok = RunPost(client, url);
  ASSERT_TRUE(ok->IsDone());
  EXPECT_EQ(ok->Result(), engine::WebRequestResult::Success) << ok->Error();
  ASSERT_EQ(server.Requests().size(), 1u);

  // The certificate names 127.0.0.1 only: the same server under another name is refused.
  auto wrongName = RunPost(client, "https://localhost:" + std::to_string(server.Port()) + "/tracker/performance");
  EXPECT_EQ(wrongName->Result(), engine::WebRequestResult::ConnectionError);
}

}  // namespace
