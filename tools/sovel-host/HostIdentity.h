// What the host tells a plug-in about itself and the processing setup. Product and vendor
// version are configurable so that a plug-in's host detection can be exercised.
#pragma once

#include <cstdint>
#include <string>

struct HostIdentity
{
    std::string product = "sovel-host";
    std::string vendor = "Sovel";
    int32_t vendorVersion = 1000; // decimal, as hosts report it
};
