// A synchronous message bus keyed by message kind; handlers run in registration order on the sender's stack.
#pragma once

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "frame/bus/BroadcastCallBack.h"
#include "frame/bus/Payload.h"
#include "frame/Singleton.h"

template <class Key, class Derived>
class BaseSend : public Singleton<Derived> {
public:
    // A key's list appears at its first registration and stays, possibly empty, for the run.
    std::unordered_map<Key, std::vector<BroadcastCallBack>> broadcastTable;

    void BaseSendMsg(Key type, const Payload& objs) {
        auto it = broadcastTable.find(type);
        if (it == broadcastTable.end()) return;
        // Walk by position and re-read the length before every call: handlers added during the
        // dispatch are called in it, and removing the current or an earlier handler skips the one
        // that slides into its place. Map nodes never move, so the list reference stays valid.
        const std::vector<BroadcastCallBack>& list = it->second;
        for (std::size_t i = 0; i < list.size(); ++i) {
            // A copy: the handler may grow the list and move the stored entry while it runs.
            BroadcastCallBack cb = list[i];
            cb(objs);
        }
    }

    void BaseRegisterMsg(Key type, const BroadcastCallBack& callback) {
        std::vector<BroadcastCallBack>& list = broadcastTable[type];
        if (std::find(list.begin(), list.end(), callback) != list.end()) return;
        list.push_back(callback);
    }

    void BaseUnregisterMsg(Key type, const BroadcastCallBack& callback) {
        auto it = broadcastTable.find(type);
        if (it == broadcastTable.end()) return;
        auto& list = it->second;
        auto pos = std::find(list.begin(), list.end(), callback);
        if (pos != list.end()) list.erase(pos);
    }
};
