#pragma once

class ShareKit;
class PushKit;
class AnalyticsKit;
class MapKit;
class VideoRecorderKit;
class CloudMediaKit;
class ShareKitStandIn;
class PushKitStandIn;
class AnalyticsKitStandIn;
class MapKitStandIn;
class VideoRecorderKitStandIn;
class CloudMediaKitStandIn;

// The outside kits the app calls. There are no such kits on this platform, so each is a stand-in
// that records its calls (KitCallLog) and answers as configured; tests reach the stand-ins to set
// their answers. reset() gives fresh stand-ins (between tests).
class Kits
{
public:
    static ShareKit &share();
    static PushKit &push();
    static AnalyticsKit &analytics();
    static MapKit &map();
    static VideoRecorderKit &videoRecorder();
    static CloudMediaKit &cloudMedia();

    static ShareKitStandIn &shareStandIn();
    static PushKitStandIn &pushStandIn();
    static AnalyticsKitStandIn &analyticsStandIn();
    static MapKitStandIn &mapStandIn();
    static VideoRecorderKitStandIn &videoRecorderStandIn();
    static CloudMediaKitStandIn &cloudMediaStandIn();

    static void reset();
};
