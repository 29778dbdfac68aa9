#pragma once

#include <stdexcept>

// A store that cannot be opened or used: the message names the file and says why.
class StoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A change to an alert that is no longer in the store: another program removed its row
// after it was read, so the change reached nothing.
class AlertGoneError : public StoreError
{
public:
    using StoreError::StoreError;
};
