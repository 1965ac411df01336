// The consent answer kept from an earlier run: a sound file skips the form, anything else asks again
// and never stops the start.
#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "publisher_kit/services/LocalConsentService.h"

namespace {

namespace svc = Quorrel::Bundles::Internal::kitsvc;

TEST(LocalConsentStore, AStoredAnswerIsTakenOnlyWhenItIsSound) {
    const struct {
        const char* text;
        svc::ConsentStatus expected;
    } cases[] = {
        {R"({"status":"Obtained","choice":"consent"})", svc::ConsentStatus::Obtained},
        {R"({"status":"Required"})", svc::ConsentStatus::Unknown},
        {R"({"status":1,"choice":"consent"})", svc::ConsentStatus::Unknown},  // once crashed the start
        {R"({"status":null})", svc::ConsentStatus::Unknown},
        {R"({"status":["Obtained"]})", svc::ConsentStatus::Unknown},
        {R"(["Obtained"])", svc::ConsentStatus::Unknown},
        {R"({"status":"Obtai)", svc::ConsentStatus::Unknown},
        {"", svc::ConsentStatus::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TempDir dir("consent");
        dir.Write(svc::LocalConsentService::STORE_FILE, c.text);
        const svc::LocalConsentService consent(svc::LocalConsentSettings{}, dir.Path());
        EXPECT_EQ(consent.GetConsentStatus(), c.expected);
    }
}

}  // namespace
