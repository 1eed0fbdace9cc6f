// What the WebView2 engine needs of COM beyond an owning pointer: handler
// objects that call a function, and the strings the runtime hands back.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/windows/wasapi.com.hpp"
#include "platform/windows/webview2.abi.hpp"
#include "platform/windows/win32.text.hpp"

namespace bv::platform::windows_backend::webview2 {

// An owning pointer to an object the caller was given without a reference.
template <class T>
ComPtr<T> retain(T* object) {
  ComPtr<T> owned;
  if (object) {
    object->AddRef();
    *owned.out() = object;
  }
  return owned;
}

// A completion or event handler: a reference-counted COM object answering
// its interface's identifier, whose Invoke calls `run`.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
template <class Interface, class... Args>
class Handler final : public Interface {
 public:
  Handler(const GUID& iid, std::function<HRESULT(Args...)> run) : iid_(iid), run_(std::move(run)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualGUID(riid, IID_IUnknown) || IsEqualGUID(riid, iid_)) {
      *out = static_cast<Interface*>(this);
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
  HRESULT STDMETHODCALLTYPE Invoke(Args... args) override { return run_(args...); }

 private:
  ~Handler() = default;
  GUID iid_;
  std::function<HRESULT(Args...)> run_;
  std::atomic<ULONG> references_{1};
};

#pragma GCC diagnostic pop

// Made with one reference, which the caller hands over to the runtime's
// call and then releases.
template <class Interface, class... Args>
ComPtr<Interface> make_handler(const GUID& iid,
                               std::type_identity_t<std::function<HRESULT(Args...)>> run) {
  ComPtr<Interface> handler;
  *handler.out() = new Handler<Interface, Args...>(iid, std::move(run));
  return handler;
}

// A string the runtime allocated, in UTF-8, freed.
inline std::string take_string(LPWSTR text) {
  if (!text) return {};
  std::string value = narrow(text);
  ::CoTaskMemFree(text);
  return value;
}

}  // namespace bv::platform::windows_backend::webview2
