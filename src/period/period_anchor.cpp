// Keeps the period library non-empty until its first procedure lands.
namespace period_anchor {
int anchor() { return 0; }
}  // namespace period_anchor
