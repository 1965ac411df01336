// The game's message bus: every manager, view and window talks through these three calls.
#pragma once

#include "frame/bus/BaseSend.h"
#include "frame/bus/SendType.h"

class Send : public BaseSend<SendType, Send> {
public:
    static void SendMsg(SendType type, const Payload& objs) { Instance().BaseSendMsg(type, objs); }
    static void RegisterMsg(SendType type, const BroadcastCallBack& callback) {
        Instance().BaseRegisterMsg(type, callback);
    }
    static void UnregisterMsg(SendType type, const BroadcastCallBack& callback) {
        Instance().BaseUnregisterMsg(type, callback);
    }
};
