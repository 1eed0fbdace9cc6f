// Drawn as SVG rather than text so the glyphs look the same whatever fonts
// the system has. They take the button's text colour.

const glyphProps = {
  width: 10,
  height: 10,
  viewBox: '0 0 10 10',
  fill: 'none',
  stroke: 'currentColor',
  strokeWidth: 1,
  'aria-hidden': true,
} as const;

export function MinimizeGlyph() {
  return (
    <svg {...glyphProps}>
      <path d="M0 5.5h10" />
    </svg>
  );
}

export function MaximizeGlyph() {
  return (
    <svg {...glyphProps}>
      <rect x="0.5" y="0.5" width="9" height="9" />
    </svg>
  );
}

export function CloseGlyph() {
  return (
    <svg {...glyphProps}>
      <path d="M0.5 0.5l9 9M9.5 0.5l-9 9" />
    </svg>
  );
}
