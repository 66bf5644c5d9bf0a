// The client's reporting services: made when the client is constructed, dropped with its statics.
#include <memory>

#include "services/ads/AdSessionReporting.h"
#include "services/gm/QorGm.h"
#include "services/quality/QorGmLiveTune.h"
#include "services/reports/QorGmPlayerProgress.h"
#include "services/reports/QorGmReporting.h"

namespace airport {

namespace {

// What the ads layer reports (views, impressions, full-screen ads) reaches the client's reporting
// through this binding while the client's services exist.
class AdsToReporting final : public AdSessionReporting {
 public:
  void AdStarted() override {
    if (QorGmReporting* r = QorGm::Reporting()) r->AdStarted();
  }
  void AdFinished() override {
    if (QorGmReporting* r = QorGm::Reporting()) r->AdFinished();
  }
  void SaveAdWatched(AdFormat adFormat) override {
    if (QorGmReporting* r = QorGm::Reporting()) r->SaveAdWatched(adFormat);
  }
  void SaveAdWatched(const AdSessionImpression& impression) override {
    QorGmReporting* r = QorGm::Reporting();
    if (r == nullptr) return;
    ImpressionData data;
    data.n = impression.AdNetwork;
    data.f = impression.AdUnitFormat;
    data.c = impression.WatchCount;
    data.r = impression.AdRevenue;
    r->SaveAdWatched(data);
  }
  void UpdateEstimatedAdRevenue(double revenue, AdFormat adFormat) override {
    if (QorGmReporting* r = QorGm::Reporting()) r->UpdateEstimatedAdRevenue(revenue, adFormat);
  }
};

// The three services the client publishes; they live as long as the client's other statics.
struct ReportServices {
  std::shared_ptr<QorGmReporting> reporting;
  std::shared_ptr<QorGmLiveTune> liveTune;
  std::shared_ptr<QorGmPlayerProgress> playerProgress;
};

AdsToReporting& AdsBinding() {
  static AdsToReporting binding;
  return binding;
}

ReportServices& Services() {
  static ReportServices services;
  return services;
}

}  // namespace

QorGmReporting* QorGm::Reporting() { return Services().reporting.get(); }
QorGmLiveTune* QorGm::LiveTune() { return Services().liveTune.get(); }
QorGmPlayerProgress* QorGm::PlayerProgress() { return Services().playerProgress.get(); }

void QorGm::MakeReportServices() {
  ReportServices& services = Services();
  // A client constructed again replaces its services; the old ones end their subscriptions first.
  services = {};
  services.reporting = QorGmReporting::Create();
  services.liveTune = QorGmLiveTune::Create();
  services.playerProgress = QorGmPlayerProgress::Create(gameSettings_.PersistentProgressEnabled);
  // A reporting bound before (a test's recorder) keeps its binding.
  if (QorAdSessionReporting::Get() == nullptr) QorAdSessionReporting::Bind(&AdsBinding());
}

void QorGm::DropReportServices() {
  if (QorAdSessionReporting::Get() == &AdsBinding()) QorAdSessionReporting::Bind(nullptr);
  Services() = {};
  QorGmReporting::ResetStatics();
}

}  // namespace airport
