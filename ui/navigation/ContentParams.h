// The open parameters of panels and popups, and where a registered popup joins the wait list.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace airport {

/// Where Register puts a content: `Queue` at the back of the wait list, `Stack` at the front.
enum class NavigationType : unsigned char { Queue = 0, Stack = 1 };

/// Base of every content's open parameters.
struct ContentParams {
  ContentParams() = default;
  explicit ContentParams(std::string contentType) : ContentType(std::move(contentType)) {}
  ContentParams(const ContentParams&) = default;
  ContentParams& operator=(const ContentParams&) = default;
  virtual ~ContentParams() = default;

  std::string ContentType;
  /// (success) When the content has closed; may be empty.
  std::function<void(bool)> CloseCallback;
  /// When the content has opened; may be empty.
  std::function<void()> OpenCallback;
};

struct PanelParams : ContentParams {
  using ContentParams::ContentParams;
  /// A member-wise copy.
  [[nodiscard]] PanelParams CreateShallowCopy() const { return *this; }
};

/// A popup's open parameters. Two are the same popup when their content ids are equal.
struct PopupParams : ContentParams {
  PopupParams() = default;
  /// `showBackgroundImage` is accepted and not kept.
  explicit PopupParams(std::string contentType, ::airport::NavigationType type = ::airport::NavigationType::Queue,
                       bool forceShow = false, bool showBackgroundImage = true)
      : ContentParams(std::move(contentType)), NavigationType(type), ForceShow(forceShow) {
    (void)showBackgroundImage;
  }
  ::airport::NavigationType NavigationType = ::airport::NavigationType::Queue;
  /// At the front of the wait list it passes the opening gate even where the panel blacklists it.
  bool ForceShow = false;
  /// Written by the popup manager when the popup opens: its canvas order + 5.
  int SortingOrder = 0;

  friend bool operator==(const PopupParams& a, const PopupParams& b) {
    return &a == &b || a.ContentType == b.ContentType;
  }
};

/// The level-end panel: its outcome, the coins shown and what runs when the player leaves it.
struct GameOverPanelParams : PanelParams {
  GameOverPanelParams(bool isSuccess, int earnedCoin, std::function<void()> onCompleted);
  bool IsSuccess = false;
  int EarnedCoin = 0;
  std::function<void()> OnCompleted;
};

}  // namespace airport
