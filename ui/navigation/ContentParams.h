// The open parameters of panels and popups, and where a registered popup joins the wait list.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace airport {

/// Where Register puts a popup: `Queue` at the back of the wait list, `Stack` at the front.
enum class NavigationType : int { Queue = 0, Stack = 1 };

/// Base of every content's open parameters.
struct ContentParams {
  ContentParams() = default;
  explicit ContentParams(std::string contentType) : ContentType(std::move(contentType)) {}
  virtual ~ContentParams() = default;

  std::string ContentType;
  /// (success) When the content has closed; may be empty.
  std::function<void(bool)> CloseCallback;
  /// When the content has opened; may be empty.
  std::function<void()> OpenCallback;
};

struct PanelParams : ContentParams {
  using ContentParams::ContentParams;
};

struct PopupParams : ContentParams {
  PopupParams() = default;
  explicit PopupParams(std::string contentType, ::airport::NavigationType type = ::airport::NavigationType::Queue)
      : ContentParams(std::move(contentType)), NavigationType(type) {}
  ::airport::NavigationType NavigationType = ::airport::NavigationType::Queue;
};

/// The level-end panel: its outcome, the coins shown and what runs when the player leaves it.
struct GameOverPanelParams : PanelParams {
  GameOverPanelParams(bool isSuccess, int earnedCoin, std::function<void()> onCompleted);
  bool IsSuccess = false;
  int EarnedCoin = 0;
  std::function<void()> OnCompleted;
};

}  // namespace airport
