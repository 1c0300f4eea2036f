/*
 * Declares the analytics interface the app calls (an app version, a start with key, policy and
 * channel, page views by name and a profile's sign-in and sign-off) and one implementation of it.
 */
#pragma once

#include <QString>

// The usage-analytics service.
class AnalyticsKit
{
public:
    virtual ~AnalyticsKit() = default;
    virtual void setAppVersion(const QString &version) = 0;
    // Starts with the app key, a report policy (1 = batch) and a channel.
    virtual void start(const QString &appKey, int reportPolicy, const QString &channel) = 0;
    virtual void beginLogPageView(const QString &page) = 0;
    virtual void endLogPageView(const QString &page) = 0;
    virtual void profileSignIn(const QString &userId, const QString &provider) = 0;
    virtual void profileSignOff() = 0;
};

// Each override records one line through KitCallLog and has no other effect.
class AnalyticsKitStandIn : public AnalyticsKit
{
public:
    void setAppVersion(const QString &version) override;
    void start(const QString &appKey, int reportPolicy, const QString &channel) override;
    void beginLogPageView(const QString &page) override;
    void endLogPageView(const QString &page) override;
    void profileSignIn(const QString &userId, const QString &provider) override;
    void profileSignOff() override;
};
