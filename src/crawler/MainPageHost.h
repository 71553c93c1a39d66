#pragma once
// The page work's logs are the application object's error and debug logs.

#include "pagework/PageHost.h"

// The host that writes through Main(); null while there is no application
// object (tests of the crawler alone). The application object waits for the
// page threads before it goes (PagePool::WaitForDone).
pagework::PageHost* MainPageHost();
