#pragma once
// The catalogue of named texts: one getter per text, named by module and
// constant, answering the localised text for the qualified name
// ("Module.kConstant") with its English default. Placeholders "%1" and "%2"
// are filled by the caller.

#include <QString>
#include <vector>

namespace kStandardButtons {
QString kNewBtn();
QString kCloseBtn();
QString kDeleteBtn();
QString kAddBtn();
QString kCancelBtn();
QString kOkBtn();
QString kSaveBtn();
QString kReplaceBtn();
QString kSelectBtn();
QString kSelectAsBtn();
QString kFactorySettingsBtn();
QString kStopBtn();
QString kDuplicateBtn();
QString kEditAsBtn();
QString kNotYetBtn();
QString kPauseBtn();
QString kSendBtn();
QString kPreferencesBtn();
QString kHelpBtn();
QString kDownloadBtn();
QString kResumeBtn();
QString kActivateBtn();
QString kDeactivateBtn();
QString kSaveAsBtn();
QString kEditBtn();
QString kWhatsNewBtn();
QString kRestoreFactorySettingsBtn();
QString kSubmitReviewBtn();
} // namespace kStandardButtons

namespace StandardMenus {
QString kFileMenu();
QString kEditMenu();
QString kFileNewMenu();
QString kFileCloseMenu();
QString kFileQuitMenu();
QString kEditUndoMenu();
QString kEditCutMenu();
QString kEditCopyMenu();
QString kEditPasteMenu();
QString kEditClearMenu();
QString kEditSelectAllMenu();
QString kWindowMenu();
QString kEditPreferencesMenu();
QString kHelpMenu();
QString kHelpAppHelpMenu();
QString kHelpSupportMenu();
QString kHelpHomePageMenu();
QString kAppleAboutMenu();
} // namespace StandardMenus

namespace GenericMenus {
QString kClearRecentMenu();
} // namespace GenericMenus

namespace kisnotequalto {
QString kcontains();
QString kdoesnotcontain();
QString kisequalto();
QString kisnotequalto();
QString kstartswith();
QString kisgreaterthan();
QString kislessthan();
QString kisgreaterorequalto();
QString kislessorequalto();
QString kendswith();
} // namespace kisnotequalto

namespace GenericErrors {
QString kError_UnableToPostReview();
} // namespace GenericErrors

namespace GenericStrings {
QString kWarning();
QString kError();
QString kUntitled();
QString kBytes();
QString kKBytes();
QString kMBytes();
QString kDefault();
QString kAll();
QString kPrefPanel_General();
QString kPrefPanel_Network();
QString kProgress();
QString kCaution();
QString kPasswordLabel();
QString kEmailAddress();
QString kPictures();
QString kRetriesLabel();
QString kSelectFolder();
QString kDocuments();
QString kLists();
QString kLicenseAgreement();
QString kAnonymousScoring();
QString kYourName();
QString kWriteReview();
QString kThankYou();
QString kCharactersRemaining();
QString kReviews();
QString kOneReview();
QString kNoReviews();
} // namespace GenericStrings

namespace GenericStatus {
QString kStatus_Idle();
} // namespace GenericStatus

namespace Dates {
QString kDate_Seconds();
} // namespace Dates

namespace kCheckForUpdates {
QString kCheckForUpdatesMenu();
QString kFreeUpgradeAvailable();
QString kVersionUpToDate();
QString kCheckingForUpdates();
QString kErrorContactingServer();
QString kErrorCorruptData();
QString kDownloadSuccessful();
QString kStatusDownloadingNewVersion();
QString kDownloadSuccessfulComment();
QString kUpdateTitle();
QString kVersionUpToDateCommentShort();
QString kSoftwareUpdate();
QString kCheckforUpdatesatLaunchComment();
QString kCheckforUpdatesatLaunch();
QString kCheckNowBtn();
QString kCheckforUpdatesatLaunchMessage();
} // namespace kCheckForUpdates

namespace Multilingua {
QString kDumpMenu();
QString kPauseMenu();
QString kShowDownloadFolderMenu();
QString kDump();
QString kAccount();
QString kDownloadsFolder();
QString kPMap();
QString kPDow();
QString kSkip();
QString kURLLabel();
QString kAuthenticationOptional();
QString kWebSite();
QString kSinglePage();
QString kRateTitle();
QString kKBytesSecond();
QString kTimeTitle();
QString kCurrentTitle();
QString kStatus();
QString kType();
QString kSize();
QString kStarting();
QString kCancelling();
QString kDownloadFolder();
QString kQueued();
QString kConnected();
QString kWaiting();
QString kProcessing();
QString kDone();
QString kSkipped();
QString kCancelled();
QString kExists();
QString kOlder();
QString kTooBig();
QString kTooSmall();
QString kHasMoved();
QString kConnectedToHost();
QString kWaitingForReply();
QString kDepthLevel();
QString kInfinite();
QString kGoDeeperOnly();
QString kExternalLinks();
QString kDoNotAllow();
QString kAllowNoProcess();
QString kAllowProcess();
QString kRelinkdocuments();
QString kRelinkdocumentsOffLine();
QString kOnlydownloadfiles();
QString kIfSize();
QString kBut();
QString kFileHandling();
QString kRebuildDirectoryStructure();
QString kFileAlreadyExists();
QString kAlwaysOverwrite();
QString kOverwriteIfNewer();
QString kRetrieveAndRename();
QString kJustSkipIt();
QString kLogFiles();
QString kLog_HTTPTransactions();
QString kLog_HTMLPagesURLs();
QString kLog_IncomingCookies();
QString kLog_EmailAddresses();
QString kLog_AllContents();
QString kConnection();
QString kSimultaneousConnectionsTitle();
QString kBandwidth();
QString kProtocol();
QString kPortTitle();
QString kNameTitle();
QString kDescription();
QString kCondition();
QString kNone();
QString kMovies();
QString kSounds();
QString kFileType_Video();
QString kFileType_Application();
QString kFileType_Image();
QString kFileType_Text();
QString kFileType_Audio();
QString kFileType_Misc();
QString kAuthentication();
QString kUserAccountID();
QString kListName();
QString kName();
QString kUpdatingPreferences();
} // namespace Multilingua

namespace Version {
QString kAppCopyright();
QString kLanguageCode();
} // namespace Version

namespace kAlerts {
QString kAlert_Remove();
QString kAlertDeleteSelectedItems();
} // namespace kAlerts

namespace kErrors {
QString kStatus_DownloadCanceledByUser();
QString kStatus_DownloadComplete();
QString kStatus_ReceivingData();
QString kStatus_DownloadPaused();
QString kError_URLInvalid();
} // namespace kErrors

namespace kHelp {
QString kHelpFileMap();
QString kHelp_DownloadFolder();
QString kHelp_Disclosure();
} // namespace kHelp

namespace GenericLabels {
QString kActivated();
} // namespace GenericLabels

namespace kGenericAlerts {
QString kAlert_ResetPreferencesToFactoryDefault();
QString kAlert_ResetPreferencesToFactoryDefaultComment();
} // namespace kGenericAlerts

namespace NamedTexts {

struct Entry {
    const char* qualifiedName;
    const char* englishDefault;
};

// Every named text, in catalogue order.
const std::vector<Entry>& All();

// The language code the texts are asked for.
QString LanguageCode();

} // namespace NamedTexts
