// Keeps the app library non-empty while start-up code lives elsewhere.
namespace app {
int anchor() {
  return 0;
}
}  // namespace app
