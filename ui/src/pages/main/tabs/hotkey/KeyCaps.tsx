/** Key caps of a combination, read left to right in every language. */
export function KeyCaps({
  parts,
  lit,
  testId,
}: {
  parts: readonly string[];
  lit?: readonly boolean[];
  testId?: string;
}) {
  return (
    <span className="bv-keycaps bv-hotkey-caps" dir="ltr" data-testid={testId}>
      {parts.map((part, i) => (
        <kbd
          key={i}
          className="bv-keycap bv-hotkey-cap"
          data-wide={part === 'Space' || undefined}
          data-lit={lit?.[i] || undefined}
        >
          {part}
        </kbd>
      ))}
    </span>
  );
}
