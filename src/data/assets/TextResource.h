// A loaded text resource with its bare name ("box" for "refdata/box"), as tables and JSON texts arrive.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Resources.h"

struct TextResource {
    std::string name;
    std::shared_ptr<const eng::TextAsset> asset;

    const std::string& text() const {
        static const std::string EMPTY;
        return asset ? asset->text() : EMPTY;
    }
};
