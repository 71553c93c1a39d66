/*
 * Takes the place of the message box service and the beep hook, and puts back what it found when
 * destroyed.
 */
#include "testkit/FakeMessageDialog.h"

#include "platform/Beep.h"

FakeMessageDialog::FakeMessageDialog(platform::MessageBoxButton defaultAnswer)
    : m_default(defaultAnswer),
      m_previousService(platform::MessageDialogService::Installed()),
      m_previousBeepHook(platform::InstalledBeepHook())
{
    platform::MessageDialogService::Install(this);
    platform::InstallBeepHook([this] {
        ++m_totalBeeps;
        ++m_pendingBeeps;
    });
}

FakeMessageDialog::~FakeMessageDialog()
{
    platform::InstallBeepHook(m_previousBeepHook);
    platform::MessageDialogService::Install(m_previousService);
}

void FakeMessageDialog::Clear()
{
    // The default answer and OnShow survive a Clear().
    m_calls.clear();
    m_script.clear();
    m_totalBeeps = 0;
    m_pendingBeeps = 0;
}

platform::MessageBoxButton FakeMessageDialog::Run(const platform::MessageBoxContent& content)
{
    // The beeps counted so far go with this box, and counting starts again at zero for the next.
    m_calls.push_back({content, m_pendingBeeps});
    m_pendingBeeps = 0;
    // Runs before the script is read, so the callback can still queue the answer for this very
    // box.
    if (OnShow)
        OnShow(content);
    if (m_script.empty())
        return m_default;
    const platform::MessageBoxButton answer = m_script.front();
    m_script.pop_front();
    return answer;
}
