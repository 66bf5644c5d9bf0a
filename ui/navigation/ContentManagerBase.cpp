// The navigation's shared notice of the active content.
#include "ui/navigation/ContentManagerBase.h"

namespace airport {

void ContentManagerBase::ResetStatics() { ActiveContentTypeChanged.Clear(); }

void ContentManagerBase::RaiseActiveContentTypeChanged(const std::string& contentType) {
  ActiveContentTypeChanged.Raise(contentType);
}

}  // namespace airport
