#pragma once

#include <string_view>

// A host call is a named request to the system that the app runs on. Its parameter and its answer pass
// through the key-value store, in the dictionary named after the call.
namespace xq {

/// The keys of the parameter and of the answer are the call's name followed by these.
inline constexpr std::string_view kparmPostfix = "_parm";
inline constexpr std::string_view kResultPostfix = "_result";

/// The key of the answer's status, where 1 means that the call failed.
inline constexpr std::string_view kCallResult = "CallResult";

/// Both the dictionary and the key under which the host names the call that it answers.
inline constexpr std::string_view kcallEvent = "callEvent";

/// The entry through which the host announces an answer.
inline constexpr std::string_view kEventCallEntry = "event_call";

// Calls that the app makes, and the members of their parameters

inline constexpr std::string_view kGuestZhLogin = "GuestZhLogin";
inline constexpr std::string_view kCloseStartScreen = "CloseStartScreen";
inline constexpr std::string_view kUpLoadImage = "UpLoadImage";
inline constexpr std::string_view kDownLoadImage = "DownLoadImage";
inline constexpr std::string_view kHttpPostCall = "HttpPost";
inline constexpr std::string_view kImageName = "ImageName";
inline constexpr std::string_view kImageUrl = "ImageUrl";
/// Of an upload: a picture of the program's own to send in place of one that the player picks.
inline constexpr std::string_view kImageFile = "ImageFile";
inline constexpr std::string_view kupdateVersion = "updateVersion";
inline constexpr std::string_view Kwin32Call = "gen_guid";

// Answers that stand for the keys of a remote

inline constexpr std::string_view kUpKey = "UpKey";
inline constexpr std::string_view kDownKey = "DownKey";
inline constexpr std::string_view kLeftKey = "LeftKey";
inline constexpr std::string_view kRightKey = "RightKey";
inline constexpr std::string_view kCenterKey = "CenterKey";
inline constexpr std::string_view kBackKey = "BackKey";
inline constexpr std::string_view kHomeKey = "HomeKey";

// Names that a host may know and the app does not use

inline constexpr std::string_view kGuestZwLogin = "GuestZwLogin";
inline constexpr std::string_view kGuestLogout = "GuestLogout";
inline constexpr std::string_view kFBLogin = "FBLogin";
inline constexpr std::string_view kFBShare = "FBShare";
inline constexpr std::string_view kFBLogout = "FBLogout";
inline constexpr std::string_view kSinaLogin = "SinaLogin";
inline constexpr std::string_view kSinaShare = "SinaShare";
inline constexpr std::string_view kSinaLogout = "SinaLogout";
inline constexpr std::string_view kQQConnectLogin = "QQConnectLogin";
inline constexpr std::string_view kQQConnectLogout = "QQConnectLogout";
inline constexpr std::string_view kRenRenLogin = "RenRenLogin";
inline constexpr std::string_view kRenRenShare = "RenRenShare";
inline constexpr std::string_view kRenRenLogout = "RenRenLogout";
inline constexpr std::string_view kKaiXinLogin = "KaiXinLogin";
inline constexpr std::string_view kKaiXinLogout = "KaiXinLogout";
inline constexpr std::string_view kShowStartScreen = "ShowStartScreen";
inline constexpr std::string_view kVersion_sync = "Version_sync";
inline constexpr std::string_view kversionCode = "versionCode";
inline constexpr std::string_view kversionName = "versionName";
inline constexpr std::string_view kupdateUrl = "updateUrl";
inline constexpr std::string_view kIsNetworkAvailable = "isNetworkAvailable";
inline constexpr std::string_view kIsActiveNetworkAvailable = "isActiveNetworkAvailable";
inline constexpr std::string_view kSetNetwork = "setNetwork";
inline constexpr std::string_view ksetBgSound = "setBgSound";
inline constexpr std::string_view kbgSoundsync = "bgSound__sync";
inline constexpr std::string_view ksetBgMusic = "setBgMusic";
inline constexpr std::string_view kbgMusicsync = "bgMusic__sync";
inline constexpr std::string_view kPreloadSound = "preloadSound";
inline constexpr std::string_view kOSTimeoutId = "id";
inline constexpr std::string_view kOSTimeoutMs = "ms";
inline constexpr std::string_view kSetOSTimeout = "SetOSTimeout";
inline constexpr std::string_view kOSTimeout = "OSTimeout";
inline constexpr std::string_view kClearOSTimeout = "ClearOSTimeout";
inline constexpr std::string_view kOSTimeoutCallback = "OSTimeoutCallback";
inline constexpr std::string_view kExit = "Exit";
inline constexpr std::string_view kEventPause = "EventPause";
inline constexpr std::string_view kEventResume = "EventResume";

}  // namespace xq
