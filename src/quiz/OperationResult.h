#pragma once

// Completion flag of work that spans frames: the starter creates and polls it,
// the worker sets it once. Shared by pointer; never reset.
class OperationResult {
public:
    bool IsCompleted = false;
};
