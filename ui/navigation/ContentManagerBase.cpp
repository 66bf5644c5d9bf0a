// The navigation's shared notice of the active content.
#include "ui/navigation/ContentManagerBase.h"

namespace airport {

void ContentManagerBase::ResetStatics() { ActiveContentTypeChanged.Clear(); }

void ContentManagerBase::RaiseActiveContentTypeChanged(const std::string& contentType) {
  ActiveContentTypeChanged.Raise(contentType);
}

void ContentManagerBase::ContentOpened(const ContentParams& params) {
  const std::string id = params.ContentType;
  RaiseActiveContentTypeChanged(id);
  if (params.OpenCallback) params.OpenCallback();
  Opened.Raise(id);
}

void ContentManagerBase::ContentClosed(const ContentParams& params) {
  if (params.CloseCallback) params.CloseCallback(true);
  Closed.Raise(params.ContentType);
}

}  // namespace airport
