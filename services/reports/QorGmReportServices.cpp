// The client's reporting services: made when the client is constructed, dropped with its statics.
#include <memory>

#include "services/gm/QorGm.h"
#include "services/quality/QorGmLiveTune.h"
#include "services/reports/QorGmPlayerProgress.h"
#include "services/reports/QorGmReporting.h"

namespace airport {

namespace {

// The three services the client publishes; they live as long as the client's other statics.
struct ReportServices {
  std::shared_ptr<QorGmReporting> reporting;
  std::shared_ptr<QorGmLiveTune> liveTune;
  std::shared_ptr<QorGmPlayerProgress> playerProgress;
};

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
}

void QorGm::DropReportServices() {
  Services() = {};
  QorGmReporting::ResetStatics();
}

}  // namespace airport
