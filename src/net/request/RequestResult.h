#pragma once

#include "ParsedReply.h"
#include "ReplyConvention.h"

#include <QString>

#include <utility>

// What a request of an area's request class comes back with: the reply's "Code", what the area
// read from it, and why nothing usable came back. A screen reads this, never the envelope.
template <typename Payload> struct RequestResult
{
    // A whole reply arrived (of any status and code).
    bool replied = false;
    // Its "Code" as text; empty without one.
    QString code;
    Payload payload{};
    // Why no reply came back; empty when one did.
    QString failure;

    bool succeeded() const { return replied && code == ReplyConvention::successCode(); }

    // read(reply) gives the payload of a whole reply; a failure keeps the default one.
    template <typename Read> static RequestResult from(const ParsedReply &reply, Read &&read)
    {
        RequestResult result;
        result.replied = reply.finished();
        if (!result.replied) {
            result.failure = reply.errorString();
            return result;
        }
        result.code = reply.code();
        result.payload = std::forward<Read>(read)(reply);
        return result;
    }
    // The same outcome with another payload: what another area takes from this one's reading.
    template <typename Other> RequestResult<Other> withPayload(Other other) const
    {
        RequestResult<Other> result;
        result.replied = replied;
        result.code = code;
        result.payload = std::move(other);
        result.failure = failure;
        return result;
    }
    // The same, but only a 2xx reply whose body is a JSON object counts as one.
    template <typename Read> static RequestResult fromObjectReply(const ParsedReply &reply, Read &&read)
    {
        if (reply.finished() && !(reply.isHttpSuccess() && reply.isObject())) {
            RequestResult result;
            result.failure = reply.errorString(); // a reply has none: nothing to show but the refusal
            return result;
        }
        return from(reply, std::forward<Read>(read));
    }
};

// For requests whose reply carries nothing the asker reads.
struct NoPayload
{
};
