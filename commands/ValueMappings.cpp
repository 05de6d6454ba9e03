#include "commands/ValueMappings.h"

#include <cmath>

double FeedbackFactor(double decibels)
{
    return std::exp(decibels * kNepersPerDecibel);
}
