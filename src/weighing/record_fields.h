#pragma once
// The record helpers moved to the framework, where every screen can reach them.

#include "framework/record_fields.h"
