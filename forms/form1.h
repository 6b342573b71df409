// The main window: a title strip and the labels FILE, START, the minute
// counter and STOP. START opens an idle period, whose minute timer posts the
// minutes away; STOP ends it and posts the total.
//   Label5  "Tarnwick idle by-Vondrel", the title strip; a press drags the window
//   Label1  FILE, which opens the file menu
//   Label2  START
//   Label3  the minute counter; a press drags the window
//   Label4  STOP
//   Timer1  the minute timer, running while an idle period lasts
#pragma once

#include <string>

#include "courier_queue.h"
#include "form_base.h"

namespace forms {

class Form1 : public FormBase {
 public:
  using FormBase::FormBase;

  // Controls, by their index in the design.
  enum Label { kLabel5, kLabel1, kLabel2, kLabel3, kLabel4 };  // the title strip lies lowest
  enum Timer { kTimer1 };

  std::wstring MinuteCounter() { return Window().LabelCaption(kLabel3); }
  bool IdlePeriodRunning() { return Window().TimerEnabled(kTimer1); }

 private:
  FormDesign Design() override;
  const wchar_t* Description() const override { return L"the main window"; }
  void Form_Load() override;
  void Form_QueryUnload();
  void Label1_Click();
  void Label2_Click();
  void Label4_Click();
  void Timer1_Timer();

  velmora32::MinuteTick ticks_ = velmora32::kNoMinuteTick;  // the last tick's number
};

}  // namespace forms
