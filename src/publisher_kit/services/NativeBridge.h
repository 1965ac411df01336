// The bridge to the maker's native plugins: static calls by class and method name, and messages back to scene objects.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Quorrel::Bundles::Internal::kitsvc {

struct NativeResult {
    bool ok = true;
    std::string value;  // what the method returned (text), when ok
    std::string error;  // the bridge's exception text, when not
};

// A scene component the native side can call by method name ("CarshCallBack" on the crash hook's object).
class NativeMessageReceiver {
public:
    virtual ~NativeMessageReceiver() = default;
    // True when the method was known.
    virtual bool OnNativeMessage(std::string_view method) = 0;
};

class NativeBridge {
public:
    using Method = std::function<std::string()>;
    // How a plugin reaches a scene object by name ("call method X on object Y").
    using MessageSink = std::function<void(std::string_view objectName, std::string_view method)>;

    void Register(const std::string& className, const std::string& method, Method fn);
    void UnregisterClass(std::string_view className);
    bool HasClass(std::string_view className) const;

    // Never throws: a missing class or method, or a method that fails, comes back as an error.
    NativeResult CallStatic(std::string_view className, std::string_view method) const;

    void SetMessageSink(MessageSink sink) { sink_ = std::move(sink); }
    void SendMessage(std::string_view objectName, std::string_view method) const;

private:
    std::map<std::string, std::map<std::string, Method, std::less<>>, std::less<>> classes_;
    MessageSink sink_;
};

}  // namespace Quorrel::Bundles::Internal::kitsvc
