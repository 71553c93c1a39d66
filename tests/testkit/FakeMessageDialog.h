#pragma once
// A scripted message dialog for tests: while it lives it stands in for the
// real box (and for the system beep), records every box asked for and
// answers at once with the scripted buttons, so no test blocks on a dialog.
// Fakes may nest: the inner one stands in until it goes.
//
//   FakeMessageDialog dialogs;
//   dialogs.Answer(platform::MessageBoxButton::Cancel);   // first box: Cancel
//   ... code under test ...
//   ASSERT_EQ(dialogs.Calls().size(), 1u);
//   EXPECT_EQ(dialogs.Calls()[0].content.title, "Warning");

#include "platform/MessageDialogService.h"

#include <deque>
#include <functional>
#include <vector>

class FakeMessageDialog : public platform::MessageDialogService {
public:
    struct Call {
        platform::MessageBoxContent content;
        int beepsBefore = 0; // beeps sounded since the previous box (or since the fake was made)
    };

    // Answers the next boxes with these buttons, in order; once the script
    // is used up, every box is answered with DefaultAnswer().
    explicit FakeMessageDialog(platform::MessageBoxButton defaultAnswer = platform::MessageBoxButton::Action);
    ~FakeMessageDialog() override;
    FakeMessageDialog(const FakeMessageDialog&) = delete;
    FakeMessageDialog& operator=(const FakeMessageDialog&) = delete;

    void Answer(platform::MessageBoxButton button) { m_script.push_back(button); }
    void SetDefaultAnswer(platform::MessageBoxButton button) { m_default = button; }
    platform::MessageBoxButton DefaultAnswer() const { return m_default; }

    // Called for each box before it is answered (e.g. to check program state
    // while the box would be up); may be empty.
    std::function<void(const platform::MessageBoxContent&)> OnShow;

    const std::vector<Call>& Calls() const { return m_calls; }
    const Call& LastCall() const { return m_calls.back(); }
    int Beeps() const { return m_totalBeeps; } // every beep while the fake lives
    void Clear();

    platform::MessageBoxButton Run(const platform::MessageBoxContent& content) override;

private:
    platform::MessageBoxButton m_default;
    std::deque<platform::MessageBoxButton> m_script;
    std::vector<Call> m_calls;
    int m_totalBeeps = 0;
    int m_pendingBeeps = 0;
    // What was installed before this fake; put back when it goes.
    platform::MessageDialogService* m_previousService = nullptr;
    std::function<void()> m_previousBeepHook;
};
