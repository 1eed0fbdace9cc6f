/*
 * Gives the runtime a small COM object it can question about how to set up the environment.
 * make_environment_options builds it around a version string, and the runtime then reads each
 * option through a getter. Strings leave as fresh CoTaskMem copies that the reader owns, so
 * nothing handed out points into the object. The options are fixed once made: the setters refuse
 * with E_NOTIMPL.
 */
#include "platform/windows/webview2.options.hpp"

#include <atomic>
#include <cstring>

#include "platform/windows/win32.text.hpp"

namespace bv::platform::windows_backend::webview2 {

namespace {

// A copy the runtime frees with CoTaskMemFree.
HRESULT give_string(const std::wstring& text, LPWSTR* out) {
  if (!out) return E_POINTER;
  // Counts the terminator as well: a text of three characters needs four wchar_t, 8 bytes on
  // Windows. An empty text still gets an allocation of its own, so the reader can free the result
  // in every successful case.
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  *out = static_cast<LPWSTR>(::CoTaskMemAlloc(bytes));
  if (!*out) return E_OUTOFMEMORY;
  std::memcpy(*out, text.c_str(), bytes);
  return S_OK;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
// Lives by its reference count alone; the private destructor leaves Release as the way to destroy
// it.
class EnvironmentOptions final : public ICoreWebView2EnvironmentOptions {
 public:
  explicit EnvironmentOptions(std::wstring version) : version_(std::move(version)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    // Answers to two identifiers only; a query for any newer options interface gets E_NOINTERFACE.
    if (IsEqualGUID(riid, IID_IUnknown) || IsEqualGUID(riid, iid_environment_options)) {
      *out = static_cast<ICoreWebView2EnvironmentOptions*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // No extra browser arguments: the program removed the variable that
  // would add some before it started.
  HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* value) override {
    return give_string(L"", value);
  }
  HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR) override { return E_NOTIMPL; }
  // The system's language: the pages choose their own.
  HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* value) override { return give_string(L"", value); }
  HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR) override { return E_NOTIMPL; }
  // The version comes from the runtime that was found, so the compatibility demand matches what is
  // installed.
  HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* value) override {
    return give_string(version_, value);
  }
  HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* allow) override {
    if (!allow) return E_POINTER;
    *allow = FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL) override {
    return E_NOTIMPL;
  }

 private:
  ~EnvironmentOptions() = default;
  std::wstring version_;
  // Starts at one, the reference the creator holds, so a new object needs no AddRef.
  std::atomic<ULONG> references_{1};
};

#pragma GCC diagnostic pop

}  // namespace

// The new object's first reference passes straight into the returned pointer, which releases it;
// the runtime must add its own to keep the object longer.
ComPtr<ICoreWebView2EnvironmentOptions> make_environment_options(const std::string& version) {
  ComPtr<ICoreWebView2EnvironmentOptions> options;
  *options.out() = new EnvironmentOptions(wide(version));
  return options;
}

}  // namespace bv::platform::windows_backend::webview2
