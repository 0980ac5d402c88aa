#pragma once
// Registers the drawing library's streamable classes in the class registry,
// in the order the library defines.

void RegisterPmxClasses();
