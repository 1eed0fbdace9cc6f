// The WebView2 interfaces as declared here against the vtable slots of the
// SDK's published header: a method in the wrong place would call another
// method of the runtime. GCC's member pointers (the Itanium ABI, which
// MinGW-w64 keeps) hold a virtual method's byte offset in its vtable, plus
// one.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/windows/webview2.abi.hpp"

namespace bv {
namespace {

using namespace platform::windows_backend::webview2;

// Turns a pointer to a virtual method into the number of its vtable slot and compares that with
// the slot expected, needing neither an object nor an installed runtime. COM calls go by slot
// alone, so a method added, dropped or moved in a declaration shifts those after it without a
// compile error. Counting starts at 0 with IUnknown's three methods, which makes 3 the first slot
// of an interface's own.
template <class Method>
std::size_t slot_of(Method method) {
  // Such a pointer is two words, the function part and an adjustment to this. Under an ABI that
  // lays it out in another size the build stops here, instead of reading a meaningless offset.
  static_assert(sizeof(Method) == 2 * sizeof(std::uintptr_t));
  std::uintptr_t words[2];
  // A member pointer can't be cast to an integer, so its bytes are copied.
  std::memcpy(words, &method, sizeof words);
  // With 8-byte pointers slot 3 lies at byte 24 and is held as 25: (25 - 1) / 8 = 3.
  return (words[0] - 1) / sizeof(void*);
}

TEST(WebView2Interfaces, EveryMethodUsedSitsInItsSdkSlot) {
  EXPECT_EQ(slot_of(&ICoreWebView2Environment::CreateCoreWebView2Controller), 3u);
  EXPECT_EQ(slot_of(&ICoreWebView2Environment::CreateWebResourceResponse), 4u);
  EXPECT_EQ(slot_of(&ICoreWebView2Controller::put_IsVisible), 4u);
  EXPECT_EQ(slot_of(&ICoreWebView2Controller::put_Bounds), 6u);
  EXPECT_EQ(slot_of(&ICoreWebView2Controller::Close), 24u);
  EXPECT_EQ(slot_of(&ICoreWebView2Controller::get_CoreWebView2), 25u);
  // A derived interface goes on counting where its base ends: the controller's last slot is 25, so
  // this one's own methods begin at 26.
  EXPECT_EQ(slot_of(&ICoreWebView2Controller2::put_DefaultBackgroundColor), 27u);
  EXPECT_EQ(slot_of(&ICoreWebView2::get_Settings), 3u);
  EXPECT_EQ(slot_of(&ICoreWebView2::Navigate), 5u);
  EXPECT_EQ(slot_of(&ICoreWebView2::add_NavigationStarting), 7u);
  EXPECT_EQ(slot_of(&ICoreWebView2::add_NavigationCompleted), 15u);
  EXPECT_EQ(slot_of(&ICoreWebView2::add_ScriptDialogOpening), 21u);
  EXPECT_EQ(slot_of(&ICoreWebView2::AddScriptToExecuteOnDocumentCreated), 27u);
  // The gaps between the numbers are methods not checked here, which still need their places in
  // the declaration.
  EXPECT_EQ(slot_of(&ICoreWebView2::add_NewWindowRequested), 44u);
  EXPECT_EQ(slot_of(&ICoreWebView2::add_WebResourceRequested), 55u);
  EXPECT_EQ(slot_of(&ICoreWebView2::AddWebResourceRequestedFilter), 57u);
  // Each setting is a getter followed by its setter, starting at 3, so the setters fall on even
  // slots.
  EXPECT_EQ(slot_of(&ICoreWebView2Settings::put_IsWebMessageEnabled), 6u);
  EXPECT_EQ(slot_of(&ICoreWebView2Settings::put_AreDefaultScriptDialogsEnabled), 8u);
  EXPECT_EQ(slot_of(&ICoreWebView2Settings::put_IsStatusBarEnabled), 10u);
  EXPECT_EQ(slot_of(&ICoreWebView2Settings::put_AreDevToolsEnabled), 12u);
  EXPECT_EQ(slot_of(&ICoreWebView2Settings::put_AreHostObjectsAllowed), 16u);
  EXPECT_EQ(slot_of(&ICoreWebView2Settings::put_IsZoomControlEnabled), 18u);
  EXPECT_EQ(slot_of(&ICoreWebView2WebResourceRequestedEventArgs::get_Request), 3u);
  EXPECT_EQ(slot_of(&ICoreWebView2WebResourceRequestedEventArgs::put_Response), 5u);
  EXPECT_EQ(slot_of(&ICoreWebView2WebResourceRequestedEventArgs::GetDeferral), 6u);
  EXPECT_EQ(slot_of(&ICoreWebView2WebResourceRequest::get_Uri), 3u);
  EXPECT_EQ(slot_of(&ICoreWebView2WebResourceRequest::get_Method), 5u);
  EXPECT_EQ(slot_of(&ICoreWebView2WebResourceRequest::get_Content), 7u);
  EXPECT_EQ(slot_of(&ICoreWebView2Deferral::Complete), 3u);
  EXPECT_EQ(slot_of(&ICoreWebView2NavigationStartingEventArgs::get_Uri), 3u);
  EXPECT_EQ(slot_of(&ICoreWebView2NavigationStartingEventArgs::put_Cancel), 8u);
  EXPECT_EQ(slot_of(&ICoreWebView2NewWindowRequestedEventArgs::put_Handled), 6u);
  EXPECT_EQ(slot_of(&ICoreWebView2ScriptDialogOpeningEventArgs::get_Kind), 4u);
  EXPECT_EQ(slot_of(&ICoreWebView2ScriptDialogOpeningEventArgs::get_Message), 5u);
  EXPECT_EQ(slot_of(&ICoreWebView2ScriptDialogOpeningEventArgs::Accept), 6u);
  EXPECT_EQ(slot_of(&ICoreWebView2EnvironmentOptions::get_TargetCompatibleBrowserVersion), 7u);
  EXPECT_EQ(slot_of(&ICoreWebView2EnvironmentOptions::put_AllowSingleSignOnUsingOSPrimaryAccount),
            10u);
  // Here the calls go the other way: the runtime calls Invoke on an object the program supplies,
  // and finds it by slot too.
  EXPECT_EQ(slot_of(&ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler::Invoke), 3u);
  EXPECT_EQ(slot_of(&WebResourceRequestedHandler::Invoke), 3u);
}

}  // namespace
}  // namespace bv
