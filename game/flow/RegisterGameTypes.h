#pragma once
namespace kickabout {

/// Records every component type of the game layer (so content can name them) and tells the
/// framework how to create the game profile. Call once at start, after the platform's and the
/// framework's registrations.
void RegisterGameTypes();

/// Everything the shipped game registers, in its order: the platform's types, the framework's,
/// the character tools' and the game's. Tools and tests call this so they load content with
/// exactly the type set of the game binary.
void RegisterAllTypes();

}  // namespace kickabout
