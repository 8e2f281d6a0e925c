#pragma once
// The user's input behind a mouse press waits while the press is delivered.
//
// A press that moves the focus runs the check of the box left before the
// pressed widget sees it; that check may let events run (letEventsRun, a
// job's wait). Were the user's input served there, the press's release,
// queued already, would reach the widget before its press, and the click
// would be lost.
#include <QEvent>

namespace ui {

// Marks the delivery of a mouse press from the user; the program's
// application sets it around each event it delivers.
class PressDelivery {
 public:
  explicit PressDelivery(const QEvent* event);
  ~PressDelivery();
  PressDelivery(const PressDelivery&) = delete;
  PressDelivery& operator=(const PressDelivery&) = delete;
  // The user's input waits now: letting events run leaves it queued.
  static bool inputWaits();

 private:
  bool active_ = false;
};

// Lets the user's input run while it lives, during a press's delivery too:
// for a window the user must answer meanwhile (reconnecting to the server).
class UserInputRuns {
 public:
  UserInputRuns();
  ~UserInputRuns();
  UserInputRuns(const UserInputRuns&) = delete;
  UserInputRuns& operator=(const UserInputRuns&) = delete;

 private:
  int saved_ = 0;
};

}  // namespace ui
