#pragma once
// The backend's answers. Members are matched to the properties without regard to case; absent
// members keep their defaults, members of the wrong type fail the parse.

#include <string>

#include <nlohmann/json.hpp>

namespace Olvar::TarvoSDK::Runtime::Tarvometrics_::Network::Model {

struct TarvometricsResponse {
    std::string Error;
};

struct TarvometricsResponseNewSession : TarvometricsResponse {
    std::string GaID, BuID, DeID, GeID, SeID;
    int SeNo = 0;
};

struct TarvometricsResponseHandleRemoteConfig : TarvometricsResponse {
    bool T = false;
    std::string ExID, ExIDX;
    nlohmann::ordered_json Rc = nlohmann::ordered_json::object();
};

struct TarvometricsResponseHandleAttribution : TarvometricsResponse {};
struct TarvometricsResponseCustomEvent : TarvometricsResponse {};

// Reads `body` into `out`; false with `error` set when the body is not such a record.
bool Parse(const std::string& body, TarvometricsResponseNewSession& out, std::string& error);
bool Parse(const std::string& body, TarvometricsResponseHandleRemoteConfig& out, std::string& error);
bool Parse(const std::string& body, TarvometricsResponseHandleAttribution& out, std::string& error);
bool Parse(const std::string& body, TarvometricsResponseCustomEvent& out, std::string& error);

}  // namespace Olvar::TarvoSDK::Runtime::Tarvometrics_::Network::Model
