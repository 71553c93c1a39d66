/*
 * Gives the program its named texts, one function per text, each with an English default built in.
 * A call hands its key, the default and the caller's language code to lookup, which asks the
 * platform layer for a translation and returns the answer unchanged. All holds the same keys and
 * defaults once more as a table, in the order of the functions, for code that goes through them
 * together. Nothing links the two, so a change to a key or default belongs in both. Texts with %1
 * or %2 come back with the markers in place, for the caller to fill.
 */
#include "common/NamedTexts.h"

#include "platform/Localization.h"

namespace {

// The names and defaults are literals: asking for a text allocates nothing
// unless a translation answers (status texts are asked for on every row).
QString lookup(const QString& qualifiedName, const QString& englishDefault, const QString& languageCode)
{
    // Nothing is kept here: a call with another language code gets its own answer, while a QString
    // the caller already holds keeps its old wording. An empty languageCode is passed on as it is;
    // what it selects is up to the platform layer.
    return platform::SystemGetLocalizedString(qualifiedName, englishDefault, languageCode);
}

} // namespace

namespace NamedTexts {

// Hands out one table shared by all callers, so walking it copies nothing, and the reference stays
// usable until static objects are destroyed at exit. The entries are the English defaults,
// whatever language is in use. For a translated text, call the function whose namespace and name
// make up the key.
const std::vector<Entry>& All()
{
    // Built on the first call; C++ makes other threads wait until that is done. A new text needs a
    // line here and a function below with the same key and default, and the key must be unique,
    // since nothing here checks for a duplicate or a forgotten line. The key is the namespace, a
    // dot and the function name: Dates.kDate_Second belongs to Dates::kDate_Second.
    static const std::vector<Entry> entries = {
        {"kStandardButtons.kNewBtn", "New"},
        {"kStandardButtons.kCloseBtn", "Close"},
        {"kStandardButtons.kDeleteBtn", "Delete"},
        {"kStandardButtons.kAddBtn", "Add"},
        {"kStandardButtons.kCancelBtn", "Cancel"},
        {"kStandardButtons.kOkBtn", "OK"},
        {"kStandardButtons.kSaveBtn", "Save"},
        {"kStandardButtons.kReplaceBtn", "Replace"},
        {"kStandardButtons.kSelectBtn", "Select"},
        {"kStandardButtons.kSelectAsBtn", "Select..."},
        {"kStandardButtons.kFactorySettingsBtn", "Factory Settings"},
        {"kStandardButtons.kStopBtn", "Stop"},
        {"kStandardButtons.kDuplicateBtn", "Duplicate"},
        {"kStandardButtons.kEditAsBtn", "Edit..."},
        {"kStandardButtons.kNotYetBtn", "Not yet"},
        {"kStandardButtons.kPauseBtn", "Pause"},
        {"kStandardButtons.kSendBtn", "Send"},
        {"kStandardButtons.kPreferencesBtn", "Preferences"},
        {"kStandardButtons.kHelpBtn", "Help"},
        {"kStandardButtons.kDownloadBtn", "Download"},
        {"kStandardButtons.kResumeBtn", "Resume"},
        {"kStandardButtons.kActivateBtn", "Activate"},
        {"kStandardButtons.kDeactivateBtn", "Deactivate"},
        {"kStandardButtons.kSaveAsBtn", "Save As..."},
        {"kStandardButtons.kEditBtn", "Edit"},
        {"kStandardButtons.kWhatsNewBtn", "What's new?"},
        {"kStandardButtons.kRestoreFactorySettingsBtn", "Restore Factory Settings"},
        {"kStandardButtons.kSubmitReviewBtn", "Submit Review"},
        {"StandardMenus.kFileMenu", "File"},
        {"StandardMenus.kEditMenu", "Edit"},
        {"StandardMenus.kFileNewMenu", "New"},
        {"StandardMenus.kFileCloseMenu", "Close"},
        {"StandardMenus.kFileQuitMenu", "Exit"},
        {"StandardMenus.kEditUndoMenu", "Undo"},
        {"StandardMenus.kEditCutMenu", "Cut"},
        {"StandardMenus.kEditCopyMenu", "Copy"},
        {"StandardMenus.kEditPasteMenu", "Paste"},
        {"StandardMenus.kEditClearMenu", "Clear"},
        {"StandardMenus.kEditSelectAllMenu", "Select All"},
        {"StandardMenus.kWindowMenu", "Window"},
        {"StandardMenus.kEditPreferencesMenu", "Preferences..."},
        {"StandardMenus.kHelpMenu", "Help"},
        {"StandardMenus.kHelpAppHelpMenu", "%1 Help"},
        {"StandardMenus.kHelpSupportMenu", "Contact Support"},
        {"StandardMenus.kHelpHomePageMenu", "%1 Home Page"},
        {"StandardMenus.kAppleAboutMenu", "About %1..."},
        {"GenericMenus.kClearRecentMenu", "Clear Menu"},
        {"kisnotequalto.kcontains", "contains"},
        {"kisnotequalto.kdoesnotcontain", "doesn't contain"},
        {"kisnotequalto.kisequalto", "is equal to"},
        {"kisnotequalto.kisnotequalto", "is not equal to"},
        {"kisnotequalto.kstartswith", "starts with"},
        {"kisnotequalto.kisgreaterthan", "is greater than"},
        {"kisnotequalto.kislessthan", "is smaller than"},
        {"kisnotequalto.kisgreaterorequalto", "is greater or equal to"},
        {"kisnotequalto.kislessorequalto", "is smaller or equal to"},
        {"kisnotequalto.kendswith", "ends with"},
        {"GenericErrors.kError_UnableToPostReview", "Unable to post review. Please try again later."},
        {"GenericStrings.kWarning", "Warning"},
        {"GenericStrings.kError", "Error"},
        {"GenericStrings.kUntitled", "untitled"},
        {"GenericStrings.kBytes", "Bytes"},
        {"GenericStrings.kKBytes", "KB"},
        {"GenericStrings.kMBytes", "MB"},
        {"GenericStrings.kDefault", "Default"},
        {"GenericStrings.kAll", "All"},
        {"GenericStrings.kPrefPanel_General", "General"},
        {"GenericStrings.kPrefPanel_Network", "Network"},
        {"GenericStrings.kProgress", "Progress"},
        {"GenericStrings.kCaution", "Caution"},
        {"GenericStrings.kPasswordLabel", "Password:"},
        {"GenericStrings.kEmailAddress", "E-mail Address"},
        {"GenericStrings.kPictures", "Pictures"},
        {"GenericStrings.kRetriesLabel", "Retries:"},
        {"GenericStrings.kSelectFolder", "Select a Folder"},
        {"GenericStrings.kDocuments", "Documents"},
        {"GenericStrings.kLists", "Lists"},
        {"GenericStrings.kLicenseAgreement", "License Agreement"},
        {"GenericStrings.kAnonymousScoring", "Anonymous Scoring"},
        {"GenericStrings.kYourName", "Name"},
        {"GenericStrings.kWriteReview", "Write a Review"},
        {"GenericStrings.kThankYou", "Thank You!"},
        {"GenericStrings.kCharactersRemaining", "%1 characters remaining"},
        {"GenericStrings.kReviews", "%1 reviews"},
        {"GenericStrings.kOneReview", "1 review"},
        {"GenericStrings.kNoReviews", "No Reviews"},
        {"GenericStatus.kStatus_Idle", "Idle..."},
        {"Dates.kDate_Seconds", "Seconds"},
        {"kCheckForUpdates.kCheckForUpdatesMenu", "Check for Updates..."},
        {"kCheckForUpdates.kFreeUpgradeAvailable",
         "Version %1 is now available. You are using version %2. This is a free upgrade. Would you like to automatically download this update?"},
        {"kCheckForUpdates.kVersionUpToDate", "You are using the latest version of %1."},
        {"kCheckForUpdates.kCheckingForUpdates", "Checking for updates..."},
        {"kCheckForUpdates.kErrorContactingServer",
         "The %1 update server could not be contacted. Please check your Internet connection or try again later."},
        {"kCheckForUpdates.kErrorCorruptData", "Could not retrieve version Data. Corrupt data."},
        {"kCheckForUpdates.kDownloadSuccessful",
         "Download successful. Press 'Ok' to quit %1 and complete the update process."},
        {"kCheckForUpdates.kStatusDownloadingNewVersion", "Downloading new version..."},
        {"kCheckForUpdates.kDownloadSuccessfulComment",
         "To finish the installation, exit the application, double-click on the %1 disk image you just have downloaded and follow the instructions."},
        {"kCheckForUpdates.kUpdateTitle", "%1 Update"},
        {"kCheckForUpdates.kVersionUpToDateCommentShort",
         "There is no update for %1 available at this time. Please try again later."},
        {"kCheckForUpdates.kSoftwareUpdate", "Software Update"},
        {"kCheckForUpdates.kCheckforUpdatesatLaunchComment",
         "This helps make sure that you always have the latest version. This check may be turned off in the General preferences."},
        {"kCheckForUpdates.kCheckforUpdatesatLaunch", "Check for updates at launch"},
        {"kCheckForUpdates.kCheckNowBtn", "Check Now"},
        {"kCheckForUpdates.kCheckforUpdatesatLaunchMessage", "%1 can inform you when new versions are available."},
        {"Multilingua.kDumpMenu", "Dump"},
        {"Multilingua.kPauseMenu", "Pause"},
        {"Multilingua.kShowDownloadFolderMenu", "Show Download Folder"},
        {"Multilingua.kDump", "Dump"},
        {"Multilingua.kAccount", "Account"},
        {"Multilingua.kDownloadsFolder", "Downloads"},
        {"Multilingua.kPMap", "Files"},
        {"Multilingua.kPDow", "Download"},
        {"Multilingua.kSkip", "Skip"},
        {"Multilingua.kURLLabel", "URL:"},
        {"Multilingua.kAuthenticationOptional", "Authentication (Optional)"},
        {"Multilingua.kWebSite", "Web Site"},
        {"Multilingua.kSinglePage", "This Page"},
        {"Multilingua.kRateTitle", "Rate:"},
        {"Multilingua.kKBytesSecond", "KB/s"},
        {"Multilingua.kTimeTitle", "Time:"},
        {"Multilingua.kCurrentTitle", "Current:"},
        {"Multilingua.kStatus", "Status"},
        {"Multilingua.kType", "Type"},
        {"Multilingua.kSize", "Size"},
        {"Multilingua.kStarting", "Starting..."},
        {"Multilingua.kCancelling", "Cancelling..."},
        {"Multilingua.kDownloadFolder", "Download Folder"},
        {"Multilingua.kQueued", "Queued..."},
        {"Multilingua.kConnected", "connected"},
        {"Multilingua.kWaiting", "Waiting..."},
        {"Multilingua.kProcessing", "Processing..."},
        {"Multilingua.kDone", "Done"},
        {"Multilingua.kSkipped", "Skipped"},
        {"Multilingua.kCancelled", "Cancelled"},
        {"Multilingua.kExists", "Exists"},
        {"Multilingua.kOlder", "Older"},
        {"Multilingua.kTooBig", "Too big"},
        {"Multilingua.kTooSmall", "Too small"},
        {"Multilingua.kHasMoved", "Has moved!"},
        {"Multilingua.kConnectedToHost", "Connected to host"},
        {"Multilingua.kWaitingForReply", "Waiting for Reply..."},
        {"Multilingua.kDepthLevel", "Depth Level"},
        {"Multilingua.kInfinite", "Infinite"},
        {"Multilingua.kGoDeeperOnly", "Go Deeper Only"},
        {"Multilingua.kExternalLinks", "External Links"},
        {"Multilingua.kDoNotAllow", "Do not allow"},
        {"Multilingua.kAllowNoProcess", "Allow without processing documents"},
        {"Multilingua.kAllowProcess", "Allow and process documents (if applicable)"},
        {"Multilingua.kRelinkdocuments", "Check and re-link documents"},
        {"Multilingua.kRelinkdocumentsOffLine", "Re-link documents for Offline browsing"},
        {"Multilingua.kOnlydownloadfiles", "Only download files"},
        {"Multilingua.kIfSize", "If size"},
        {"Multilingua.kBut", "but"},
        {"Multilingua.kFileHandling", "File Handling"},
        {"Multilingua.kRebuildDirectoryStructure", "Rebuild original web directory structure"},
        {"Multilingua.kFileAlreadyExists", "If a file already exists"},
        {"Multilingua.kAlwaysOverwrite", "always overwrite"},
        {"Multilingua.kOverwriteIfNewer", "overwrite if newer"},
        {"Multilingua.kRetrieveAndRename", "retrieve and rename"},
        {"Multilingua.kJustSkipIt", "just skip it"},
        {"Multilingua.kLogFiles", "Log Files"},
        {"Multilingua.kLog_HTTPTransactions", "HTTP transactions"},
        {"Multilingua.kLog_HTMLPagesURLs", "HTML pages URLs"},
        {"Multilingua.kLog_IncomingCookies", "Incoming cookies"},
        {"Multilingua.kLog_EmailAddresses", "E-mail addresses"},
        {"Multilingua.kLog_AllContents", "All contents"},
        {"Multilingua.kConnection", "Connection"},
        {"Multilingua.kSimultaneousConnectionsTitle", "Simultaneous Connections:"},
        {"Multilingua.kBandwidth", "Bandwidth"},
        {"Multilingua.kProtocol", "Protocol"},
        {"Multilingua.kPortTitle", "Port:"},
        {"Multilingua.kNameTitle", "Name:"},
        {"Multilingua.kDescription", "Description"},
        {"Multilingua.kCondition", "Condition"},
        {"Multilingua.kNone", "None"},
        {"Multilingua.kMovies", "Movies"},
        {"Multilingua.kSounds", "Sounds"},
        {"Multilingua.kFileType_Video", "Movies"},
        {"Multilingua.kFileType_Application", "Binary files"},
        {"Multilingua.kFileType_Image", "Pictures"},
        {"Multilingua.kFileType_Text", "Text/HTML"},
        {"Multilingua.kFileType_Audio", "Audio files"},
        {"Multilingua.kFileType_Misc", "Miscellaneous"},
        {"Multilingua.kAuthentication", "Authentication"},
        {"Multilingua.kUserAccountID", "User account ID:"},
        {"Multilingua.kListName", "List name"},
        {"Multilingua.kName", "Name"},
        {"Multilingua.kUpdatingPreferences", "Updating Preferences..."},
        {"Version.kAppCopyright", "Copyright © 2008-2026 Velmora\rAll rights reserved."},
        {"Version.kLanguageCode", "US"},
        {"kAlerts.kAlert_Remove", "Do you really want to remove \"%1\"?"},
        {"kAlerts.kAlertDeleteSelectedItems", "Are you sure you want to remove selected items?"},
        {"kAlerts.kAlert_DroppedFileTooLarge", "The file \"%1\" was not read: dropped files may be at most 10 MB."},
        {"kErrors.kStatus_DownloadCanceledByUser", "Download canceled by user."},
        {"kErrors.kStatus_DownloadComplete", "Web site download complete. % file(s) dumped!"},
        {"kErrors.kStatus_ReceivingData", "Receiving"},
        {"kErrors.kStatus_DownloadPaused", "Download paused!"},
        {"kErrors.kError_URLInvalid", "Your URL address is not valid!"},
        {"kErrors.kStatus_AddressesFailed", "%1 address(es) failed."},
        {"kErrors.kStatus_SavedIn", "Saved in %1"},
        {"kErrors.kError_NoFileManager", "No file manager could be opened to show the folder."},
        {"kErrors.kError_NoFileManagerComment", "The files are in %1"},
        {"kErrors.kError_NotHttps", "this site does not offer HTTPS"},
        {"kHelp.kHelpFileMap", "Select file types to download. Use the 'Ctrl' key for multiple cumulative selections."},
        {"kHelp.kHelp_DownloadFolder", "Set downloaded files destination folder."},
        {"kHelp.kHelp_Disclosure", "Push disclosure triangle to show up detailed file processing data."},
        {"kHelp.kHelp_URLLists",
         "Named lists of start addresses. Add addresses with New or by dropping a text file here; the arrows before a list name move an address to another list. To dump a list, choose its name in a dump window's address box: its ticked addresses are taken."},
        {"GenericLabels.kActivated", "Activated"},
        {"kGenericAlerts.kAlert_ResetPreferencesToFactoryDefault",
         "Do you really want to reset the %1 preferences to the factory default settings?"},
        {"kGenericAlerts.kAlert_ResetPreferencesToFactoryDefaultComment",
         "If you click on the OK button, all your settings go back to their factory values, and your URL lists, address history, skip rules and proxy password are removed. Click on the Cancel button to keep your current settings."},
        {"kCheckForUpdates.kErrorSavingFile", "The new version could not be saved as \"%1\"."},
        // The support windows' own texts.
        {"GenericStrings.kSubject", "Subject"},
        {"GenericErrors.kError_UnableToSendTicket", "Unable to send your message. Please try again later."},
        // Damaged preferences, unwritable download folders, the maker's
        // server out of reach, the user guide, scaled units.
        {"kStandardButtons.kTryAgainBtn", "Try Again"},
        {"Dates.kDate_Second", "Second"},
        {"Multilingua.kMBytesSecond", "MB/s"},
        {"kGenericAlerts.kAlert_PreferencesUnreadable", "The preferences file could not be read."},
        {"kGenericAlerts.kAlert_PreferencesUnreadableComment", "The factory settings are used instead."},
        {"kGenericAlerts.kAlert_PreferencesIncomplete", "The preferences file is incomplete."},
        {"kGenericAlerts.kAlert_PreferencesIncompleteComment",
         "The settings it held are kept; those it lacked are back to their factory settings."},
        {"kGenericAlerts.kAlert_PreferencesKeptAs", "The damaged file was kept as \"%1\"."},
        {"kGenericAlerts.kAlert_PreferencesNotKept",
         "The damaged file \"%1\" could not be kept aside: no settings are saved over it until the next start."},
        {"kErrors.kError_DiskFull", "The disk that holds \"%1\" is full."},
        {"kErrors.kError_FolderReadOnly", "The folder \"%1\" cannot be written to."},
        {"kErrors.kError_FolderUnusable", "The download folder \"%1\" cannot be used: %2."},
        {"kErrors.kError_DumpNotStarted", "The dump was not started."},
        {"kErrors.kError_DumpStopped", "The dump was stopped; the files saved so far are kept."},
        {"kErrors.kError_DiskFullComment",
         "Free some space on that disk, or choose another download folder in Preferences > Download."},
        {"kErrors.kError_FolderReadOnlyComment",
         "Make the folder writable, or choose another download folder in Preferences > Download."},
        {"kHelp.kError_GuideNotOpened", "The user guide could not be opened."},
        {"kHelp.kError_GuideNotOpenedComment",
         "No program could open \"%1\". A word processor such as LibreOffice Writer opens it."},
        {"kServerPages.kWhatsNewNotLoaded", "The list of changes could not be loaded."},
        {"kServerPages.kLicenseNotLoaded", "The license agreement could not be loaded."},
        {"kServerPages.kKnowledgeBaseNotLoaded", "The knowledge base could not be loaded."},
        {"kServerPages.kArticleNotLoaded", "The article could not be loaded."},
        {"kServerPages.kServerUnreachable",
         "The %1 server could not be reached. Check your connection to the Internet, then try again."},
        {"kServerPages.kServerAnsweredError", "The %1 server answered with error %2. Please try again later."},
        {"kServerPages.kReviewNotSent", "Your review could not be sent."},
        {"kServerPages.kTicketNotSent", "Your message could not be sent."},
        {"kServerPages.kTypedTextKept", "What you typed is kept."},
    };
    // Returning a reference works because the vector is static; an ordinary local one would be
    // gone before the caller could read it.
    return entries;
}

} // namespace NamedTexts

namespace kStandardButtons {
// The pattern for all the functions below: QStringLiteral lays out both strings at compile time
// and accepts nothing but a literal, so the key and the default are spelled out here instead of
// being read from the table. When no translation answers, this call gives "New".
QString kNewBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kNewBtn"), QStringLiteral("New"), languageCode);
}
// The default equals that of StandardMenus::kFileCloseMenu, but the keys differ, so a translation
// can word the button and the menu item differently. Equal English is no reason to replace one
// call by the other.
QString kCloseBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kCloseBtn"), QStringLiteral("Close"), languageCode);
}
QString kDeleteBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kDeleteBtn"), QStringLiteral("Delete"), languageCode);
}
QString kAddBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kAddBtn"), QStringLiteral("Add"), languageCode);
}
// The reset confirmation, kAlert_ResetPreferencesToFactoryDefaultComment, tells the user to click
// on "the Cancel button". A new caption here has to be carried into that sentence, in English and
// in its translations.
QString kCancelBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kCancelBtn"), QStringLiteral("Cancel"), languageCode);
}
// Named in the same reset confirmation as "the OK button", so the two texts have to agree on the
// caption.
QString kOkBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kOkBtn"), QStringLiteral("OK"), languageCode);
}
QString kSaveBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kSaveBtn"), QStringLiteral("Save"), languageCode);
}
QString kReplaceBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kReplaceBtn"), QStringLiteral("Replace"), languageCode);
}
QString kSelectBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kSelectBtn"), QStringLiteral("Select"), languageCode);
}
// Differs from kSelectBtn by the dots at the end, the usual sign that a further dialog opens
// before anything happens. They are three ASCII full stops, not the single ellipsis character, so
// a search or comparison must use the same form.
QString kSelectAsBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kSelectAsBtn"), QStringLiteral("Select..."), languageCode);
}
// Names the settings without a verb; kRestoreFactorySettingsBtn below is the longer caption that
// says what happens. Mixing them up compiles and still shows a plausible button.
QString kFactorySettingsBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kFactorySettingsBtn"), QStringLiteral("Factory Settings"),
                  languageCode);
}
QString kStopBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kStopBtn"), QStringLiteral("Stop"), languageCode);
}
QString kDuplicateBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kDuplicateBtn"), QStringLiteral("Duplicate"), languageCode);
}
// "As" in this key and in kSelectAsBtn shows up in the text as the three dots, not as a word. In
// kSaveAsBtn it is a real part of the caption, "Save As...".
QString kEditAsBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kEditAsBtn"), QStringLiteral("Edit..."), languageCode);
}
QString kNotYetBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kNotYetBtn"), QStringLiteral("Not yet"), languageCode);
}
// kResumeBtn is the counterpart. Neither function knows whether anything is paused, so the caller
// picks the caption that fits the state and has to ask again when the state changes.
QString kPauseBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kPauseBtn"), QStringLiteral("Pause"), languageCode);
}
QString kSendBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kSendBtn"), QStringLiteral("Send"), languageCode);
}
QString kPreferencesBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kPreferencesBtn"), QStringLiteral("Preferences"), languageCode);
}
QString kHelpBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kHelpBtn"), QStringLiteral("Help"), languageCode);
}
// Multilingua::kPDow gives the same English word under its own key. "Download" can be a verb or a
// noun, and other languages use two words for that, so a button should take its text from this
// key.
QString kDownloadBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kDownloadBtn"), QStringLiteral("Download"), languageCode);
}
QString kResumeBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kResumeBtn"), QStringLiteral("Resume"), languageCode);
}
// The action; the state after it is GenericLabels::kActivated, "Activated". Making one from the
// other by adding an ending would work in English but not in a translation.
QString kActivateBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kActivateBtn"), QStringLiteral("Activate"), languageCode);
}
QString kDeactivateBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kDeactivateBtn"), QStringLiteral("Deactivate"), languageCode);
}
QString kSaveAsBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kSaveAsBtn"), QStringLiteral("Save As..."), languageCode);
}
QString kEditBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kEditBtn"), QStringLiteral("Edit"), languageCode);
}
QString kWhatsNewBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kWhatsNewBtn"), QStringLiteral("What's new?"), languageCode);
}
QString kRestoreFactorySettingsBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kRestoreFactorySettingsBtn"),
                  QStringLiteral("Restore Factory Settings"), languageCode);
}
QString kSubmitReviewBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kSubmitReviewBtn"), QStringLiteral("Submit Review"), languageCode);
}
} // namespace kStandardButtons

namespace StandardMenus {
// The defaults in this namespace hold no ampersand. Qt menus read & as the mark of a mnemonic key,
// so a caller that wants one has to add it, and a translation with a real ampersand has to double
// it for it to show.
QString kFileMenu(const QString& languageCode)
{
    return lookup(QStringLiteral("StandardMenus.kFileMenu"), QStringLiteral("File"), languageCode);
}
QString kEditMenu(const QString& languageCode)
{
    return lookup(QStringLiteral("StandardMenus.kEditMenu"), QStringLiteral("Edit"), languageCode);
}
QString kFileNewMenu(const QString& languageCode)
{
    return lookup(QStringLiteral("StandardMenus.kFileNewMenu"), QStringLiteral("New"), languageCode);
}
QString kFileCloseMenu(const QString& languageCode)
{
    return lookup(QStringLiteral("StandardMenus.kFileCloseMenu"), QStringLiteral("Close"), languageCode);
}
// The key says Quit while the English default is "Exit". The user sees the default, so trace this
// item by its key and not by the word the key suggests.
QString kFileQuitMenu(const QString& languageCode)
{
    return lookup(QStringLiteral("StandardMenus.kFileQuitMenu"), QStringLiteral("Exit"), languageCode);
}
QString kEditUndoMenu(const QString& languageCode)
{
    return lookup(QStringLiteral("StandardMenus.kEditUndoMenu"), QStringLiteral("Undo"), languageCode);
}
QString kEditCutMenu(const QString& languageCode)
{
    return lookup(QStringLiteral("StandardMenus.kEditCutMenu"), QStringLiteral("Cut"), languageCode);
}
QString kEditCopyMenu(const QString& languageCode)
{
    return lookup(QStringLiteral("StandardMenus.kEditCopyMenu"), QStringLiteral("Copy"), languageCode);
}
QString kEditPasteMenu(const QString& languageCode)
{
    return lookup(QStringLiteral("StandardMenus.kEditPasteMenu"), QStringLiteral("Paste"), languageCode);
}
QString kEditClearMenu(const QString& languageCode)
{
    return lookup(QStringLiteral("StandardMenus.kEditClearMenu"), QStringLiteral("Clear"), languageCode);
}
QString kEditSelectAllMenu(const QString& languageCode)
{
    return lookup(QStringLiteral("StandardMenus.kEditSelectAllMenu"), QStringLiteral("Select All"), languageCode);
}
QString kWindowMenu(const QString& languageCode)
{
    return lookup(QStringLiteral("StandardMenus.kWindowMenu"), QStringLiteral("Window"), languageCode);
}
// Ends in three dots, unlike kStandardButtons::kPreferencesBtn, which is the bare word. Taking the
// button text for the menu would drop the hint that a window opens.
QString kEditPreferencesMenu(const QString& languageCode)
{
    return lookup(QStringLiteral("StandardMenus.kEditPreferencesMenu"), QStringLiteral("Preferences..."), languageCode);
}
QString kHelpMenu(const QString& languageCode)
{
    return lookup(QStringLiteral("StandardMenus.kHelpMenu"), QStringLiteral("Help"), languageCode);
}
// The caller fills %1 with QString::arg: the name "Demo" gives "Demo Help". Because the marker
// sits inside the translated text, a translation may put the name first, last or in the middle. If
// arg is left out, the user reads "%1 Help".
QString kHelpAppHelpMenu(const QString& languageCode)
{
    return lookup(QStringLiteral("StandardMenus.kHelpAppHelpMenu"), QStringLiteral("%1 Help"), languageCode);
}
QString kHelpSupportMenu(const QString& languageCode)
{
    return lookup(QStringLiteral("StandardMenus.kHelpSupportMenu"), QStringLiteral("Contact Support"), languageCode);
}
QString kHelpHomePageMenu(const QString& languageCode)
{
    return lookup(QStringLiteral("StandardMenus.kHelpHomePageMenu"), QStringLiteral("%1 Home Page"), languageCode);
}
// The dots follow the marker directly, so the name goes in without a trailing space or full stop:
// "Demo" gives "About Demo...".
QString kAppleAboutMenu(const QString& languageCode)
{
    return lookup(QStringLiteral("StandardMenus.kAppleAboutMenu"), QStringLiteral("About %1..."), languageCode);
}
} // namespace StandardMenus

namespace GenericMenus {
// StandardMenus::kEditClearMenu is the bare "Clear". The two are separate keys, so neither can
// stand in for the other once translations differ.
QString kClearRecentMenu(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericMenus.kClearRecentMenu"), QStringLiteral("Clear Menu"), languageCode);
}
} // namespace GenericMenus

namespace kisnotequalto {
// The ten texts of this namespace are phrases that stand between a subject and a value, which is
// why they start in lower case and have no full stop: "Size", "is greater than", "10". The caller
// adds the spaces between the pieces.
QString kcontains(const QString& languageCode)
{
    return lookup(QStringLiteral("kisnotequalto.kcontains"), QStringLiteral("contains"), languageCode);
}
// The negation is a text of its own and not "not" added to kcontains, because languages differ in
// where they put a negation and in what it does to the verb.
QString kdoesnotcontain(const QString& languageCode)
{
    return lookup(QStringLiteral("kisnotequalto.kdoesnotcontain"), QStringLiteral("doesn't contain"), languageCode);
}
QString kisequalto(const QString& languageCode)
{
    return lookup(QStringLiteral("kisnotequalto.kisequalto"), QStringLiteral("is equal to"), languageCode);
}
// A function may share the name of its namespace; in a class the same name would be taken for a
// constructor. Callers write kisnotequalto::kisnotequalto, and the key repeats the word on both
// sides of the dot. Before :: the compiler looks for a namespace or type, so the function does not
// hide the namespace there.
QString kisnotequalto(const QString& languageCode)
{
    return lookup(QStringLiteral("kisnotequalto.kisnotequalto"), QStringLiteral("is not equal to"), languageCode);
}
QString kstartswith(const QString& languageCode)
{
    return lookup(QStringLiteral("kisnotequalto.kstartswith"), QStringLiteral("starts with"), languageCode);
}
// Strict wording: with a limit of 10 it fits 11 but not 10, while kisgreaterorequalto fits both.
// This function supplies words and nothing more, so the code that compares has to match the phrase
// shown beside it.
QString kisgreaterthan(const QString& languageCode)
{
    return lookup(QStringLiteral("kisnotequalto.kisgreaterthan"), QStringLiteral("is greater than"), languageCode);
}
// The key says less and the English says "smaller", as does kislessorequalto. Change both or
// neither, so that the strict and the inclusive phrase still read as a pair.
QString kislessthan(const QString& languageCode)
{
    return lookup(QStringLiteral("kisnotequalto.kislessthan"), QStringLiteral("is smaller than"), languageCode);
}
QString kisgreaterorequalto(const QString& languageCode)
{
    return lookup(QStringLiteral("kisnotequalto.kisgreaterorequalto"), QStringLiteral("is greater or equal to"),
                  languageCode);
}
QString kislessorequalto(const QString& languageCode)
{
    return lookup(QStringLiteral("kisnotequalto.kislessorequalto"), QStringLiteral("is smaller or equal to"),
                  languageCode);
}
// Stands after the ordering phrases, apart from kstartswith, here and in the table. A place in the
// table is no lasting name for a text: a line inserted above shifts the ones after it, so refer to
// a text by its key.
QString kendswith(const QString& languageCode)
{
    return lookup(QStringLiteral("kisnotequalto.kendswith"), QStringLiteral("ends with"), languageCode);
}
} // namespace kisnotequalto

namespace GenericErrors {
// Two sentences under one key, so a translation replaces both at once.
// kServerPages::kReviewNotSent says much the same without the advice to retry; showing both in one
// box would tell the user the same thing twice.
QString kError_UnableToPostReview(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericErrors.kError_UnableToPostReview"),
                  QStringLiteral("Unable to post review. Please try again later."), languageCode);
}
} // namespace GenericErrors

namespace GenericStrings {
// kWarning, kError and kCaution are words and choose no icon. If one of them is the title given to
// ShowMessageDialog, the icon still comes from the kind argument, so the two have to be chosen to
// agree.
QString kWarning(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kWarning"), QStringLiteral("Warning"), languageCode);
}
QString kError(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kError"), QStringLiteral("Error"), languageCode);
}
// Lower case, unlike the texts around it, so it fits inside a longer name or sentence. At the
// start of a line it would begin with a small letter.
QString kUntitled(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kUntitled"), QStringLiteral("untitled"), languageCode);
}
// The unit alone, without a number or a space. Whether a KB is 1000 or 1024 bytes is settled where
// the number is computed; kKBytes and kMBytes name the result and scale nothing.
QString kBytes(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kBytes"), QStringLiteral("Bytes"), languageCode);
}
QString kKBytes(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kKBytes"), QStringLiteral("KB"), languageCode);
}
QString kMBytes(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kMBytes"), QStringLiteral("MB"), languageCode);
}
QString kDefault(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kDefault"), QStringLiteral("Default"), languageCode);
}
QString kAll(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kAll"), QStringLiteral("All"), languageCode);
}
// The word also appears in kCheckForUpdates::kCheckforUpdatesatLaunchComment, which sends the user
// to "the General preferences". After a change here that sentence would name something the user
// cannot find.
QString kPrefPanel_General(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kPrefPanel_General"), QStringLiteral("General"), languageCode);
}
QString kPrefPanel_Network(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kPrefPanel_Network"), QStringLiteral("Network"), languageCode);
}
QString kProgress(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kProgress"), QStringLiteral("Progress"), languageCode);
}
QString kCaution(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kCaution"), QStringLiteral("Caution"), languageCode);
}
// The colon is part of the text, so the caller adds none. kRetriesLabel is built the same way,
// while kEmailAddress has no colon; look at the default before placing one of them in front of a
// field.
QString kPasswordLabel(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kPasswordLabel"), QStringLiteral("Password:"), languageCode);
}
QString kEmailAddress(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kEmailAddress"), QStringLiteral("E-mail Address"), languageCode);
}
// Multilingua::kFileType_Image has the same default under another key. Editing one leaves the
// other as it is, so both need the change if they are to stay alike.
QString kPictures(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kPictures"), QStringLiteral("Pictures"), languageCode);
}
QString kRetriesLabel(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kRetriesLabel"), QStringLiteral("Retries:"), languageCode);
}
QString kSelectFolder(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kSelectFolder"), QStringLiteral("Select a Folder"), languageCode);
}
QString kDocuments(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kDocuments"), QStringLiteral("Documents"), languageCode);
}
QString kLists(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kLists"), QStringLiteral("Lists"), languageCode);
}
QString kLicenseAgreement(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kLicenseAgreement"), QStringLiteral("License Agreement"),
                  languageCode);
}
QString kAnonymousScoring(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kAnonymousScoring"), QStringLiteral("Anonymous Scoring"),
                  languageCode);
}
// Multilingua::kName also gives "Name", and Multilingua::kNameTitle gives "Name:" with a colon.
// The three keys can part in a translation, where this one may well address the user, so pick by
// key and not by the English word.
QString kYourName(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kYourName"), QStringLiteral("Name"), languageCode);
}
QString kWriteReview(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kWriteReview"), QStringLiteral("Write a Review"), languageCode);
}
QString kThankYou(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kThankYou"), QStringLiteral("Thank You!"), languageCode);
}
// A caller that updates a counter has to start from this text each time. Once arg has turned "%1
// characters remaining" into "80 characters remaining" the marker is gone, and a second arg on
// that result has nothing to replace.
QString kCharactersRemaining(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kCharactersRemaining"), QStringLiteral("%1 characters remaining"),
                  languageCode);
}
// The caller chooses among three texts by the count: 0 takes kNoReviews, 1 takes kOneReview, and
// from 2 on this one applies, so 5 gives "5 reviews". Passing 1 here would give "1 reviews".
QString kReviews(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kReviews"), QStringLiteral("%1 reviews"), languageCode);
}
// The number is written out, so no arg call belongs on this text: with no marker to replace,
// QString::arg leaves the string as it is and prints a warning.
QString kOneReview(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kOneReview"), QStringLiteral("1 review"), languageCode);
}
QString kNoReviews(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kNoReviews"), QStringLiteral("No Reviews"), languageCode);
}
} // namespace GenericStrings

namespace GenericStatus {
QString kStatus_Idle(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStatus.kStatus_Idle"), QStringLiteral("Idle..."), languageCode);
}
} // namespace GenericStatus

namespace Dates {
// The plural. The singular, kDate_Second, stands in the second Dates block further down.
QString kDate_Seconds(const QString& languageCode)
{
    return lookup(QStringLiteral("Dates.kDate_Seconds"), QStringLiteral("Seconds"), languageCode);
}
} // namespace Dates

namespace kCheckForUpdates {
QString kCheckForUpdatesMenu(const QString& languageCode)
{
    return lookup(QStringLiteral("kCheckForUpdates.kCheckForUpdatesMenu"), QStringLiteral("Check for Updates..."),
                  languageCode);
}
QString kFreeUpgradeAvailable(const QString& languageCode)
{
    return lookup(
        QStringLiteral("kCheckForUpdates.kFreeUpgradeAvailable"),
        QStringLiteral(
            "Version %1 is now available. You are using version %2. This is a free upgrade. Would you like to automatically download this update?"),
        languageCode);
}
// Here %1 is the name of the program, while in kFreeUpgradeAvailable it is a version number. What
// a marker stands for belongs to each text, so check it before reusing the arguments of another
// call.
QString kVersionUpToDate(const QString& languageCode)
{
    return lookup(QStringLiteral("kCheckForUpdates.kVersionUpToDate"),
                  QStringLiteral("You are using the latest version of %1."), languageCode);
}
QString kCheckingForUpdates(const QString& languageCode)
{
    return lookup(QStringLiteral("kCheckForUpdates.kCheckingForUpdates"), QStringLiteral("Checking for updates..."),
                  languageCode);
}
// Speaks of the update server. kServerPages::kServerUnreachable is the similar text for "The %1
// server" without that word; both take a name for %1.
QString kErrorContactingServer(const QString& languageCode)
{
    return lookup(
        QStringLiteral("kCheckForUpdates.kErrorContactingServer"),
        QStringLiteral(
            "The %1 update server could not be contacted. Please check your Internet connection or try again later."),
        languageCode);
}
// Meant for data that arrived but made no sense. No answer at all is kErrorContactingServer, and a
// file that could not be written is kErrorSavingFile; the user can act on the last two, so they
// should not be folded into this one.
QString kErrorCorruptData(const QString& languageCode)
{
    return lookup(QStringLiteral("kCheckForUpdates.kErrorCorruptData"),
                  QStringLiteral("Could not retrieve version Data. Corrupt data."), languageCode);
}
// The sentence tells the user that pressing the button quits the program. The code that shows it
// has to do so; this function supplies the words alone.
QString kDownloadSuccessful(const QString& languageCode)
{
    return lookup(QStringLiteral("kCheckForUpdates.kDownloadSuccessful"),
                  QStringLiteral("Download successful. Press 'Ok' to quit %1 and complete the update process."),
                  languageCode);
}
QString kStatusDownloadingNewVersion(const QString& languageCode)
{
    return lookup(QStringLiteral("kCheckForUpdates.kStatusDownloadingNewVersion"),
                  QStringLiteral("Downloading new version..."), languageCode);
}
QString kDownloadSuccessfulComment(const QString& languageCode)
{
    return lookup(
        QStringLiteral("kCheckForUpdates.kDownloadSuccessfulComment"),
        QStringLiteral(
            "To finish the installation, exit the application, double-click on the %1 disk image you just have downloaded and follow the instructions."),
        languageCode);
}
QString kUpdateTitle(const QString& languageCode)
{
    return lookup(QStringLiteral("kCheckForUpdates.kUpdateTitle"), QStringLiteral("%1 Update"), languageCode);
}
// Has a %1 of its own. Filling the marker in kVersionUpToDate does nothing for this string, so a
// caller that shows both calls arg on each.
QString kVersionUpToDateCommentShort(const QString& languageCode)
{
    return lookup(QStringLiteral("kCheckForUpdates.kVersionUpToDateCommentShort"),
                  QStringLiteral("There is no update for %1 available at this time. Please try again later."),
                  languageCode);
}
QString kSoftwareUpdate(const QString& languageCode)
{
    return lookup(QStringLiteral("kCheckForUpdates.kSoftwareUpdate"), QStringLiteral("Software Update"), languageCode);
}
// States two facts about other code: the check can be turned off, and the switch is in the General
// preferences. Moving or removing the switch makes this sentence untrue, in English and in its
// translations.
QString kCheckforUpdatesatLaunchComment(const QString& languageCode)
{
    return lookup(
        QStringLiteral("kCheckForUpdates.kCheckforUpdatesatLaunchComment"),
        QStringLiteral(
            "This helps make sure that you always have the latest version. This check may be turned off in the General preferences."),
        languageCode);
}
// The small "for" and "at" are part of the key and differ from the spelling in
// kCheckForUpdatesMenu. Function name, key and table line share it; changing one of the three
// alone would separate them, and a translation stored under the present key would no longer belong
// to this text.
QString kCheckforUpdatesatLaunch(const QString& languageCode)
{
    return lookup(QStringLiteral("kCheckForUpdates.kCheckforUpdatesatLaunch"),
                  QStringLiteral("Check for updates at launch"), languageCode);
}
QString kCheckNowBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kCheckForUpdates.kCheckNowBtn"), QStringLiteral("Check Now"), languageCode);
}
QString kCheckforUpdatesatLaunchMessage(const QString& languageCode)
{
    return lookup(QStringLiteral("kCheckForUpdates.kCheckforUpdatesatLaunchMessage"),
                  QStringLiteral("%1 can inform you when new versions are available."), languageCode);
}
} // namespace kCheckForUpdates

namespace Multilingua {
// kDump gives the same English word under another key. On screen the two cannot be told apart, so
// to trace a caption back to its code, look for the calls of both.
QString kDumpMenu(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kDumpMenu"), QStringLiteral("Dump"), languageCode);
}
QString kPauseMenu(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kPauseMenu"), QStringLiteral("Pause"), languageCode);
}
// Easily mixed up with kDownloadsFolder, "Downloads", and kDownloadFolder, "Download Folder".
// Those two keys differ by a single letter, so a slip compiles and shows the other words.
QString kShowDownloadFolderMenu(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kShowDownloadFolderMenu"), QStringLiteral("Show Download Folder"),
                  languageCode);
}
QString kDump(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kDump"), QStringLiteral("Dump"), languageCode);
}
QString kAccount(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kAccount"), QStringLiteral("Account"), languageCode);
}
QString kDownloadsFolder(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kDownloadsFolder"), QStringLiteral("Downloads"), languageCode);
}
// The key gives no hint of the text, which is "Files"; kPDow after it is "Download". Search this
// source for the English word to get from the screen to the key, then for the key to find its
// callers.
QString kPMap(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kPMap"), QStringLiteral("Files"), languageCode);
}
QString kPDow(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kPDow"), QStringLiteral("Download"), languageCode);
}
QString kSkip(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kSkip"), QStringLiteral("Skip"), languageCode);
}
// Carries its own colon, as do kRateTitle, kTimeTitle and kCurrentTitle below, while kStatus,
// kType and kSize have none. A caller that adds colons itself would double some of them.
QString kURLLabel(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kURLLabel"), QStringLiteral("URL:"), languageCode);
}
// The bracketed word is part of the text; kAuthentication is the heading without it. Use this one
// where leaving the fields empty is accepted, since that is what the user will take it to mean.
QString kAuthenticationOptional(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kAuthenticationOptional"), QStringLiteral("Authentication (Optional)"),
                  languageCode);
}
QString kWebSite(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kWebSite"), QStringLiteral("Web Site"), languageCode);
}
QString kSinglePage(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kSinglePage"), QStringLiteral("This Page"), languageCode);
}
QString kRateTitle(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kRateTitle"), QStringLiteral("Rate:"), languageCode);
}
// Already a rate, with the "/s" included, so it replaces kKBytes behind a speed and is not added
// to it.
QString kKBytesSecond(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kKBytesSecond"), QStringLiteral("KB/s"), languageCode);
}
QString kTimeTitle(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kTimeTitle"), QStringLiteral("Time:"), languageCode);
}
QString kCurrentTitle(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kCurrentTitle"), QStringLiteral("Current:"), languageCode);
}
QString kStatus(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kStatus"), QStringLiteral("Status"), languageCode);
}
QString kType(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kType"), QStringLiteral("Type"), languageCode);
}
QString kSize(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kSize"), QStringLiteral("Size"), languageCode);
}
// Words for work still under way end in three dots: this one, kCancelling, kQueued, kWaiting and
// kProcessing. The finished states kDone, kSkipped and kCancelled have none. A new state should
// follow the same split, because the dots tell the user that something is still to come.
QString kStarting(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kStarting"), QStringLiteral("Starting..."), languageCode);
}
QString kCancelling(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kCancelling"), QStringLiteral("Cancelling..."), languageCode);
}
QString kDownloadFolder(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kDownloadFolder"), QStringLiteral("Download Folder"), languageCode);
}
QString kQueued(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kQueued"), QStringLiteral("Queued..."), languageCode);
}
// Lower case, unlike the states around it, so it suits the middle of a line. kConnectedToHost is
// the separate text with a capital for standing alone.
QString kConnected(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kConnected"), QStringLiteral("connected"), languageCode);
}
QString kWaiting(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kWaiting"), QStringLiteral("Waiting..."), languageCode);
}
QString kProcessing(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kProcessing"), QStringLiteral("Processing..."), languageCode);
}
// A text to show and not a state to test. A translation changes the string, so comparing a row's
// text with "Done" would fail in another language; keep the state in a value of its own and call
// this for display.
QString kDone(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kDone"), QStringLiteral("Done"), languageCode);
}
QString kSkipped(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kSkipped"), QStringLiteral("Skipped"), languageCode);
}
// Written with two l's in key and text, while kErrors::kStatus_DownloadCanceledByUser has one in
// both. A search for either spelling misses the other, which matters when looking for the places
// that report a cancelled download.
QString kCancelled(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kCancelled"), QStringLiteral("Cancelled"), languageCode);
}
// kExists, kOlder, kTooBig and kTooSmall give a reason in a word or two and have no marker. A
// caller that wants to name the file or the size limit has to add it outside the text.
QString kExists(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kExists"), QStringLiteral("Exists"), languageCode);
}
QString kOlder(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kOlder"), QStringLiteral("Older"), languageCode);
}
QString kTooBig(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kTooBig"), QStringLiteral("Too big"), languageCode);
}
QString kTooSmall(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kTooSmall"), QStringLiteral("Too small"), languageCode);
}
QString kHasMoved(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kHasMoved"), QStringLiteral("Has moved!"), languageCode);
}
QString kConnectedToHost(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kConnectedToHost"), QStringLiteral("Connected to host"), languageCode);
}
// Says what is being waited for, where kWaiting is the bare "Waiting...". The longer text needs
// more room in a column, and a translation may need more still.
QString kWaitingForReply(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kWaitingForReply"), QStringLiteral("Waiting for Reply..."), languageCode);
}
QString kDepthLevel(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kDepthLevel"), QStringLiteral("Depth Level"), languageCode);
}
// A word where a number could stand, so it needs handling before any conversion: QString::toInt on
// "Infinite" fails and returns 0, which looks like an ordinary depth unless the ok flag is
// checked.
QString kInfinite(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kInfinite"), QStringLiteral("Infinite"), languageCode);
}
QString kGoDeeperOnly(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kGoDeeperOnly"), QStringLiteral("Go Deeper Only"), languageCode);
}
QString kExternalLinks(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kExternalLinks"), QStringLiteral("External Links"), languageCode);
}
// Opens a set of three choices: refuse, kAllowNoProcess to accept without processing,
// kAllowProcess to accept and process. The texts carry no value, so the caller has to tie each to
// its setting; doing that by position in a list breaks when the order changes.
QString kDoNotAllow(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kDoNotAllow"), QStringLiteral("Do not allow"), languageCode);
}
QString kAllowNoProcess(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kAllowNoProcess"), QStringLiteral("Allow without processing documents"),
                  languageCode);
}
QString kAllowProcess(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kAllowProcess"),
                  QStringLiteral("Allow and process documents (if applicable)"), languageCode);
}
QString kRelinkdocuments(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kRelinkdocuments"), QStringLiteral("Check and re-link documents"),
                  languageCode);
}
// Adds offline browsing and leaves out the checking that kRelinkdocuments mentions. The other key
// is the beginning of this one, so compare whole keys: a match by prefix finds both.
QString kRelinkdocumentsOffLine(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kRelinkdocumentsOffLine"),
                  QStringLiteral("Re-link documents for Offline browsing"), languageCode);
}
QString kOnlydownloadfiles(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kOnlydownloadfiles"), QStringLiteral("Only download files"),
                  languageCode);
}
// kIfSize and kBut are pieces of a sentence that the caller joins with further text and spaces.
// The order of the pieces is thus fixed by the caller, and a translation can change the wording
// inside a piece but not move the piece.
QString kIfSize(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kIfSize"), QStringLiteral("If size"), languageCode);
}
QString kBut(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kBut"), QStringLiteral("but"), languageCode);
}
QString kFileHandling(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kFileHandling"), QStringLiteral("File Handling"), languageCode);
}
QString kRebuildDirectoryStructure(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kRebuildDirectoryStructure"),
                  QStringLiteral("Rebuild original web directory structure"), languageCode);
}
// Begins a sentence that the four texts below finish, as in "If a file already exists" followed by
// "always overwrite". That is why those four start in lower case; a capital would break the
// sentence in two.
QString kFileAlreadyExists(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kFileAlreadyExists"), QStringLiteral("If a file already exists"),
                  languageCode);
}
QString kAlwaysOverwrite(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kAlwaysOverwrite"), QStringLiteral("always overwrite"), languageCode);
}
// Promises a comparison of age, which is up to the caller. kAlwaysOverwrite makes no such
// condition, so swapping the two texts would mislead the user about which files are replaced.
QString kOverwriteIfNewer(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kOverwriteIfNewer"), QStringLiteral("overwrite if newer"), languageCode);
}
QString kRetrieveAndRename(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kRetrieveAndRename"), QStringLiteral("retrieve and rename"),
                  languageCode);
}
QString kJustSkipIt(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kJustSkipIt"), QStringLiteral("just skip it"), languageCode);
}
QString kLogFiles(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kLogFiles"), QStringLiteral("Log Files"), languageCode);
}
// The five kLog_ texts are labels for what can be logged, not file names. A file name built from
// one would change with the language, and a log from an earlier run would then not be found under
// the new name.
QString kLog_HTTPTransactions(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kLog_HTTPTransactions"), QStringLiteral("HTTP transactions"),
                  languageCode);
}
QString kLog_HTMLPagesURLs(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kLog_HTMLPagesURLs"), QStringLiteral("HTML pages URLs"), languageCode);
}
QString kLog_IncomingCookies(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kLog_IncomingCookies"), QStringLiteral("Incoming cookies"), languageCode);
}
QString kLog_EmailAddresses(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kLog_EmailAddresses"), QStringLiteral("E-mail addresses"), languageCode);
}
QString kLog_AllContents(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kLog_AllContents"), QStringLiteral("All contents"), languageCode);
}
QString kConnection(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kConnection"), QStringLiteral("Connection"), languageCode);
}
// The longest of the labels that end in a colon here, well beyond kPortTitle or kNameTitle. A
// layout with a fixed label width has to be measured against this one and its translations.
QString kSimultaneousConnectionsTitle(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kSimultaneousConnectionsTitle"),
                  QStringLiteral("Simultaneous Connections:"), languageCode);
}
QString kBandwidth(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kBandwidth"), QStringLiteral("Bandwidth"), languageCode);
}
QString kProtocol(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kProtocol"), QStringLiteral("Protocol"), languageCode);
}
QString kPortTitle(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kPortTitle"), QStringLiteral("Port:"), languageCode);
}
QString kNameTitle(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kNameTitle"), QStringLiteral("Name:"), languageCode);
}
QString kDescription(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kDescription"), QStringLiteral("Description"), languageCode);
}
QString kCondition(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kCondition"), QStringLiteral("Condition"), languageCode);
}
// A word to display, not the absence of a value: "None" and an empty string are different to any
// code that compares them. A caller that saves a choice should save its own value and not this
// text.
QString kNone(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kNone"), QStringLiteral("None"), languageCode);
}
// Has the same default as kFileType_Video, yet kSounds and kFileType_Audio differ, "Sounds"
// against "Audio files". The two groups are therefore not interchangeable, even in English.
QString kMovies(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kMovies"), QStringLiteral("Movies"), languageCode);
}
QString kSounds(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kSounds"), QStringLiteral("Sounds"), languageCode);
}
// Of the kFileType_ keys, Video, Application, Image, Text and Audio are also top-level MIME types,
// and Misc is not one. The words shown need not follow the key: Application reads "Binary files".
// Choose the function by type, not by its English text.
QString kFileType_Video(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kFileType_Video"), QStringLiteral("Movies"), languageCode);
}
QString kFileType_Application(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kFileType_Application"), QStringLiteral("Binary files"), languageCode);
}
QString kFileType_Image(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kFileType_Image"), QStringLiteral("Pictures"), languageCode);
}
// Looks like the MIME type text/html but is a label. Comparing it with a content type would fail
// on letter case alone, and in a translation altogether.
QString kFileType_Text(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kFileType_Text"), QStringLiteral("Text/HTML"), languageCode);
}
QString kFileType_Audio(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kFileType_Audio"), QStringLiteral("Audio files"), languageCode);
}
QString kFileType_Misc(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kFileType_Misc"), QStringLiteral("Miscellaneous"), languageCode);
}
QString kAuthentication(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kAuthentication"), QStringLiteral("Authentication"), languageCode);
}
QString kUserAccountID(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kUserAccountID"), QStringLiteral("User account ID:"), languageCode);
}
QString kListName(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kListName"), QStringLiteral("List name"), languageCode);
}
QString kName(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kName"), QStringLiteral("Name"), languageCode);
}
QString kUpdatingPreferences(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kUpdatingPreferences"), QStringLiteral("Updating Preferences..."),
                  languageCode);
}
} // namespace Multilingua

namespace Version {
QString kAppCopyright(const QString& languageCode)
{
    return lookup(QStringLiteral("Version.kAppCopyright"),
                  QStringLiteral("Copyright © 2008-2026 Velmora\rAll rights reserved."), languageCode);
}
// Looked up like any other text: the argument is the language to look in, and the result is
// whatever the entry holds. The two need not be equal; asking with "fr" gives "US" when no
// translation answers.
QString kLanguageCode(const QString& languageCode)
{
    return lookup(QStringLiteral("Version.kLanguageCode"), QStringLiteral("US"), languageCode);
}
} // namespace Version

namespace kAlerts {
// The quotation marks belong to the text, so the caller passes the bare name: Docs gives: Do you
// really want to remove "Docs"? Adding quotes to the argument would double them.
QString kAlert_Remove(const QString& languageCode)
{
    return lookup(QStringLiteral("kAlerts.kAlert_Remove"), QStringLiteral("Do you really want to remove \"%1\"?"),
                  languageCode);
}
// Has no marker and gives no count, so the same text serves for one item or many. The key has no
// underscore after kAlert, unlike its two neighbours, and is spelled that way in the table too.
QString kAlertDeleteSelectedItems(const QString& languageCode)
{
    return lookup(QStringLiteral("kAlerts.kAlertDeleteSelectedItems"),
                  QStringLiteral("Are you sure you want to remove selected items?"), languageCode);
}
// The 10 MB is part of the wording and is not filled in from a constant. If the limit for dropped
// files changes, this text, its line in the table and the translations have to be edited by hand.
QString kAlert_DroppedFileTooLarge(const QString& languageCode)
{
    return lookup(QStringLiteral("kAlerts.kAlert_DroppedFileTooLarge"),
                  QStringLiteral("The file \"%1\" was not read: dropped files may be at most 10 MB."), languageCode);
}
} // namespace kAlerts

namespace kErrors {
QString kStatus_DownloadCanceledByUser(const QString& languageCode)
{
    return lookup(QStringLiteral("kErrors.kStatus_DownloadCanceledByUser"),
                  QStringLiteral("Download canceled by user."), languageCode);
}
QString kStatus_DownloadComplete(const QString& languageCode)
{
    return lookup(QStringLiteral("kErrors.kStatus_DownloadComplete"),
                  QStringLiteral("Web site download complete. % file(s) dumped!"), languageCode);
}
// Without dots or an amount, so figures can follow it. kStatus_DownloadPaused is a complete
// statement with its own exclamation mark and leaves no such room.
QString kStatus_ReceivingData(const QString& languageCode)
{
    return lookup(QStringLiteral("kErrors.kStatus_ReceivingData"), QStringLiteral("Receiving"), languageCode);
}
QString kStatus_DownloadPaused(const QString& languageCode)
{
    return lookup(QStringLiteral("kErrors.kStatus_DownloadPaused"), QStringLiteral("Download paused!"), languageCode);
}
QString kError_URLInvalid(const QString& languageCode)
{
    return lookup(QStringLiteral("kErrors.kError_URLInvalid"), QStringLiteral("Your URL address is not valid!"),
                  languageCode);
}
// The bracketed ending covers singular and plural, so unlike the review counts this needs no
// choice by number: 1 gives "1 address(es) failed." and 7 gives "7 address(es) failed." For 0 the
// caller would normally show nothing.
QString kStatus_AddressesFailed(const QString& languageCode)
{
    return lookup(QStringLiteral("kErrors.kStatus_AddressesFailed"), QStringLiteral("%1 address(es) failed."),
                  languageCode);
}
// Ends with the marker and no full stop, so a path put in for %1 can be copied from the screen as
// it is: "Saved in /tmp/site". kError_NoFileManagerComment is built the same way.
QString kStatus_SavedIn(const QString& languageCode)
{
    return lookup(QStringLiteral("kErrors.kStatus_SavedIn"), QStringLiteral("Saved in %1"), languageCode);
}
// Says what failed; kError_NoFileManagerComment says where the files are, so the user can still
// reach them by hand. The pair fits the message and explanation arguments of ShowMessageDialog,
// and without the second half the user is left with no way on.
QString kError_NoFileManager(const QString& languageCode)
{
    return lookup(QStringLiteral("kErrors.kError_NoFileManager"),
                  QStringLiteral("No file manager could be opened to show the folder."), languageCode);
}
QString kError_NoFileManagerComment(const QString& languageCode)
{
    return lookup(QStringLiteral("kErrors.kError_NoFileManagerComment"), QStringLiteral("The files are in %1"),
                  languageCode);
}
// A fragment with no capital and no full stop, made to follow other text. Shown alone it would
// look cut off, so the caller supplies the rest of the sentence.
QString kError_NotHttps(const QString& languageCode)
{
    return lookup(QStringLiteral("kErrors.kError_NotHttps"), QStringLiteral("this site does not offer HTTPS"),
                  languageCode);
}
} // namespace kErrors

namespace kHelp {
// The key name Ctrl is written into the text and is not filled in by the caller. The sentence
// describes cumulative selection, so a view set to single selection would contradict its own help.
QString kHelpFileMap(const QString& languageCode)
{
    return lookup(
        QStringLiteral("kHelp.kHelpFileMap"),
        QStringLiteral("Select file types to download. Use the 'Ctrl' key for multiple cumulative selections."),
        languageCode);
}
QString kHelp_DownloadFolder(const QString& languageCode)
{
    return lookup(QStringLiteral("kHelp.kHelp_DownloadFolder"),
                  QStringLiteral("Set downloaded files destination folder."), languageCode);
}
QString kHelp_Disclosure(const QString& languageCode)
{
    return lookup(QStringLiteral("kHelp.kHelp_Disclosure"),
                  QStringLiteral("Push disclosure triangle to show up detailed file processing data."), languageCode);
}
// Describes behaviour that lives in other code: the New button, dropping a text file, the arrows,
// and the rule that ticked addresses are taken. A change to one of these needs a change here and
// in the table, or the help goes out of date without any error.
QString kHelp_URLLists(const QString& languageCode)
{
    return lookup(
        QStringLiteral("kHelp.kHelp_URLLists"),
        QStringLiteral(
            "Named lists of start addresses. Add addresses with New or by dropping a text file here; the arrows before a list name move an address to another list. To dump a list, choose its name in a dump window's address box: its ticked addresses are taken."),
        languageCode);
}
} // namespace kHelp

namespace GenericLabels {
QString kActivated(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericLabels.kActivated"), QStringLiteral("Activated"), languageCode);
}
} // namespace GenericLabels

namespace kGenericAlerts {
// Asks the question with the program's name in for %1, but does not say what will be lost. That is
// in the Comment text after it, so the two belong in the same box.
QString kAlert_ResetPreferencesToFactoryDefault(const QString& languageCode)
{
    return lookup(QStringLiteral("kGenericAlerts.kAlert_ResetPreferencesToFactoryDefault"),
                  QStringLiteral("Do you really want to reset the %1 preferences to the factory default settings?"),
                  languageCode);
}
// Lists what a reset removes besides the settings: URL lists, address history, skip rules and the
// proxy password. Whoever changes what the reset clears has to change this list as well, since it
// is what the user agrees to. It also names the two buttons by their captions.
QString kAlert_ResetPreferencesToFactoryDefaultComment(const QString& languageCode)
{
    return lookup(
        QStringLiteral("kGenericAlerts.kAlert_ResetPreferencesToFactoryDefaultComment"),
        QStringLiteral(
            "If you click on the OK button, all your settings go back to their factory values, and your URL lists, address history, skip rules and proxy password are removed. Click on the Cancel button to keep your current settings."),
        languageCode);
}
} // namespace kGenericAlerts

namespace kCheckForUpdates {
// This reopens a namespace closed further up, which C++ allows; callers see a single
// kCheckForUpdates. The table has its line at the same point, so functions and table can be
// compared side by side from top to bottom.
QString kErrorSavingFile(const QString& languageCode)
{
    return lookup(QStringLiteral("kCheckForUpdates.kErrorSavingFile"),
                  QStringLiteral("The new version could not be saved as \"%1\"."), languageCode);
}
} // namespace kCheckForUpdates

// The support windows' own texts.
namespace GenericStrings {
QString kSubject(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericStrings.kSubject"), QStringLiteral("Subject"), languageCode);
}
} // namespace GenericStrings

namespace GenericErrors {
// The key says ticket and the user reads "message", as in kServerPages::kTicketNotSent. Keep the
// word in the text the same in both, so the user sees one name for one thing.
QString kError_UnableToSendTicket(const QString& languageCode)
{
    return lookup(QStringLiteral("GenericErrors.kError_UnableToSendTicket"),
                  QStringLiteral("Unable to send your message. Please try again later."), languageCode);
}
} // namespace GenericErrors

// Damaged preferences, unwritable download folders, the maker's server out
// of reach, the user guide, scaled units.
namespace kStandardButtons {
// A caption and nothing more. If it is the action button of ShowMessageDialog, the caller gets
// Action back and has to repeat the step itself, showing the box again if that fails too.
QString kTryAgainBtn(const QString& languageCode)
{
    return lookup(QStringLiteral("kStandardButtons.kTryAgainBtn"), QStringLiteral("Try Again"), languageCode);
}
} // namespace kStandardButtons

namespace Dates {
// For exactly one second: the caller compares the number with 1 and takes this text, or
// kDate_Seconds for others such as 0 or 30. The comparison belongs on the number as displayed, or
// 1.4 rounded to 1 would read "1 Seconds".
QString kDate_Second(const QString& languageCode)
{
    return lookup(QStringLiteral("Dates.kDate_Second"), QStringLiteral("Second"), languageCode);
}
} // namespace Dates

namespace Multilingua {
// Names a larger unit but scales nothing. At 1024 KB to the MB, 1536 KB/s has to be divided down
// to 1.5 before this text goes behind it; the unscaled number would claim a speed about a thousand
// times too high.
QString kMBytesSecond(const QString& languageCode)
{
    return lookup(QStringLiteral("Multilingua.kMBytesSecond"), QStringLiteral("MB/s"), languageCode);
}
} // namespace Multilingua

namespace kGenericAlerts {
// There are two cases, each with its own Comment text. Unreadable means that nothing could be
// taken over and the factory settings apply; incomplete means that what was there is kept. Pairing
// a message with the other comment would tell the user the wrong thing about the settings.
QString kAlert_PreferencesUnreadable(const QString& languageCode)
{
    return lookup(QStringLiteral("kGenericAlerts.kAlert_PreferencesUnreadable"),
                  QStringLiteral("The preferences file could not be read."), languageCode);
}
QString kAlert_PreferencesUnreadableComment(const QString& languageCode)
{
    return lookup(QStringLiteral("kGenericAlerts.kAlert_PreferencesUnreadableComment"),
                  QStringLiteral("The factory settings are used instead."), languageCode);
}
QString kAlert_PreferencesIncomplete(const QString& languageCode)
{
    return lookup(QStringLiteral("kGenericAlerts.kAlert_PreferencesIncomplete"),
                  QStringLiteral("The preferences file is incomplete."), languageCode);
}
// If the file held 8 of 10 settings, this promises that the 8 stay and the other 2 return to their
// factory values. Code that throws away a partial file should show the Unreadable pair instead.
QString kAlert_PreferencesIncompleteComment(const QString& languageCode)
{
    return lookup(QStringLiteral("kGenericAlerts.kAlert_PreferencesIncompleteComment"),
                  QStringLiteral("The settings it held are kept; those it lacked are back to their factory settings."),
                  languageCode);
}
// For %1 comes the name under which the damaged file was put aside, so show this after that has
// worked. Until then kAlert_PreferencesNotKept may turn out to be the true message.
QString kAlert_PreferencesKeptAs(const QString& languageCode)
{
    return lookup(QStringLiteral("kGenericAlerts.kAlert_PreferencesKeptAs"),
                  QStringLiteral("The damaged file was kept as \"%1\"."), languageCode);
}
// Promises that nothing is written over the damaged file until the next start. The code that shows
// it has to hold back saves for the rest of the run; a single save would destroy the file the user
// was just told about.
QString kAlert_PreferencesNotKept(const QString& languageCode)
{
    return lookup(
        QStringLiteral("kGenericAlerts.kAlert_PreferencesNotKept"),
        QStringLiteral(
            "The damaged file \"%1\" could not be kept aside: no settings are saved over it until the next start."),
        languageCode);
}
} // namespace kGenericAlerts

namespace kErrors {
// For %1 comes a path on the full disk and not the name of the disk, as the words "that holds"
// show. The quotes are already in the text.
QString kError_DiskFull(const QString& languageCode)
{
    return lookup(QStringLiteral("kErrors.kError_DiskFull"), QStringLiteral("The disk that holds \"%1\" is full."),
                  languageCode);
}
QString kError_FolderReadOnly(const QString& languageCode)
{
    return lookup(QStringLiteral("kErrors.kError_FolderReadOnly"),
                  QStringLiteral("The folder \"%1\" cannot be written to."), languageCode);
}
// Takes the folder for %1 and a reason for %2. The full stop follows %2, so the reason should have
// none of its own: "access denied" ends well, a whole sentence would end in two stops. Fill both
// with one arg(folder, reason) call; with two calls in a row, a folder name that contains %2 would
// have that part replaced by the reason.
QString kError_FolderUnusable(const QString& languageCode)
{
    return lookup(QStringLiteral("kErrors.kError_FolderUnusable"),
                  QStringLiteral("The download folder \"%1\" cannot be used: %2."), languageCode);
}
QString kError_DumpNotStarted(const QString& languageCode)
{
    return lookup(QStringLiteral("kErrors.kError_DumpNotStarted"), QStringLiteral("The dump was not started."),
                  languageCode);
}
// For a dump that ended part of the way through, while kError_DumpNotStarted is for one refused
// before it began. This text says that the files saved so far are kept, so the code that cleans up
// after a stop must not delete them.
QString kError_DumpStopped(const QString& languageCode)
{
    return lookup(QStringLiteral("kErrors.kError_DumpStopped"),
                  QStringLiteral("The dump was stopped; the files saved so far are kept."), languageCode);
}
// The advice that goes with kError_DiskFull; kError_FolderReadOnlyComment goes with
// kError_FolderReadOnly. They offer the same way out, another folder, but differ in the first
// half, since freeing space does not help with a folder that cannot be written to. Both spell out
// "Preferences > Download", so renaming either part means editing both.
QString kError_DiskFullComment(const QString& languageCode)
{
    return lookup(
        QStringLiteral("kErrors.kError_DiskFullComment"),
        QStringLiteral("Free some space on that disk, or choose another download folder in Preferences > Download."),
        languageCode);
}
QString kError_FolderReadOnlyComment(const QString& languageCode)
{
    return lookup(
        QStringLiteral("kErrors.kError_FolderReadOnlyComment"),
        QStringLiteral("Make the folder writable, or choose another download folder in Preferences > Download."),
        languageCode);
}
} // namespace kErrors

namespace kHelp {
QString kError_GuideNotOpened(const QString& languageCode)
{
    return lookup(QStringLiteral("kHelp.kError_GuideNotOpened"), QStringLiteral("The user guide could not be opened."),
                  languageCode);
}
// For %1 comes the guide's file, so the user can open it by hand. The sentence says that a word
// processor opens it, which ties the text to the format of the guide; a guide in another format
// would need other words.
QString kError_GuideNotOpenedComment(const QString& languageCode)
{
    return lookup(QStringLiteral("kHelp.kError_GuideNotOpenedComment"),
                  QStringLiteral("No program could open \"%1\". A word processor such as LibreOffice Writer opens it."),
                  languageCode);
}
} // namespace kHelp

namespace kServerPages {
// This and the next three say what could not be loaded; the reason comes from kServerUnreachable
// or kServerAnsweredError. A caller takes one of each, for instance "The article could not be
// loaded." with "The Demo server answered with error 404."
QString kWhatsNewNotLoaded(const QString& languageCode)
{
    return lookup(QStringLiteral("kServerPages.kWhatsNewNotLoaded"),
                  QStringLiteral("The list of changes could not be loaded."), languageCode);
}
QString kLicenseNotLoaded(const QString& languageCode)
{
    return lookup(QStringLiteral("kServerPages.kLicenseNotLoaded"),
                  QStringLiteral("The license agreement could not be loaded."), languageCode);
}
QString kKnowledgeBaseNotLoaded(const QString& languageCode)
{
    return lookup(QStringLiteral("kServerPages.kKnowledgeBaseNotLoaded"),
                  QStringLiteral("The knowledge base could not be loaded."), languageCode);
}
QString kArticleNotLoaded(const QString& languageCode)
{
    return lookup(QStringLiteral("kServerPages.kArticleNotLoaded"), QStringLiteral("The article could not be loaded."),
                  languageCode);
}
// For the case of no answer at all. Once the server has sent an error the connection works, and
// advice to check it would mislead the user; that case belongs to kServerAnsweredError.
QString kServerUnreachable(const QString& languageCode)
{
    return lookup(
        QStringLiteral("kServerPages.kServerUnreachable"),
        QStringLiteral("The %1 server could not be reached. Check your connection to the Internet, then try again."),
        languageCode);
}
// The name goes in first and the error number second. With arg(name).arg(503) the first call
// replaces %1, the lowest marker, and the second replaces %2, giving "answered with error 503". In
// the reverse order the number would stand where the server's name belongs.
QString kServerAnsweredError(const QString& languageCode)
{
    return lookup(QStringLiteral("kServerPages.kServerAnsweredError"),
                  QStringLiteral("The %1 server answered with error %2. Please try again later."), languageCode);
}
// Says that the sending failed but not why or what to do. The reason texts above and
// kTypedTextKept below can complete it, which lets one set of reasons serve reviews and messages
// alike.
QString kReviewNotSent(const QString& languageCode)
{
    return lookup(QStringLiteral("kServerPages.kReviewNotSent"), QStringLiteral("Your review could not be sent."),
                  languageCode);
}
QString kTicketNotSent(const QString& languageCode)
{
    return lookup(QStringLiteral("kServerPages.kTicketNotSent"), QStringLiteral("Your message could not be sent."),
                  languageCode);
}
// A promise about the window that shows it: after a failed send the fields must still hold what
// the user entered. Use it where the form is neither cleared nor closed on failure.
QString kTypedTextKept(const QString& languageCode)
{
    return lookup(QStringLiteral("kServerPages.kTypedTextKept"), QStringLiteral("What you typed is kept."),
                  languageCode);
}
} // namespace kServerPages
