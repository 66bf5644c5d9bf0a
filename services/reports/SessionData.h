// The records of the session report: aggregated ad impressions and queued session records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace airport {

/// One aggregated ad-impression record; written with its one-letter fields in this order.
struct ImpressionData {
  /// Never set: written as an empty text (AdGroupType).
  std::string g;
  /// The ad network, or "NaN" for a bare view count (AdNetwork).
  std::string n;
  /// The ad unit text, or "banner", "interstitial", "rewarded_video" for a bare view count (AdUnitFormat).
  std::string f;
  /// Views aggregated (WatchCount).
  std::int32_t c = 0;
  /// Revenue in US dollars times 10000, summed (AdRevenue).
  double r = 0;

  /// n + "_" + f: the aggregation key.
  [[nodiscard]] std::string AggregationKey() const { return n + "_" + f; }

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "g", g);
    engine::Field(v, "n", n);
    engine::Field(v, "f", f);
    engine::Field(v, "c", c);
    engine::Field(v, "r", r);
  }
  friend bool operator==(const ImpressionData&, const ImpressionData&) = default;
};

/// The raw impression data of a session: {"impressionDataList":[...]}; the text "{}" means none.
struct ImpressionDataContainer {
  std::vector<ImpressionData> impressionDataList;
  void VisitFields(engine::FieldVisitor& v) { engine::Field(v, "impressionDataList", impressionDataList); }
};

/// One queued session record.
struct SentSessionData {
  /// Player id, "_", and the Unix seconds when the record was made (Key).
  std::string k;
  /// Play time in whole seconds (Duration).
  std::int32_t d = 0;
  /// The raw impression JSON text of the session, kept as a string (ImpressionData).
  std::string i;

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "k", k);
    engine::Field(v, "d", d);
    engine::Field(v, "i", i);
  }
  friend bool operator==(const SentSessionData&, const SentSessionData&) = default;
};

/// The queue of records not yet accepted, and the value of the form field "sessionData".
struct SentSessionDataContainer {
  /// SentImpressionDataList.
  std::vector<SentSessionData> impressionDataList;
  void VisitFields(engine::FieldVisitor& v) { engine::Field(v, "impressionDataList", impressionDataList); }
};

}  // namespace airport
