import { Switch } from 'radix-ui';

interface Props {
  checked: boolean;
  onChange(checked: boolean): void;
  /** Read aloud, and shown as the tooltip when no other one is given. */
  label: string;
  title?: string;
  testId?: string;
}

/** An on/off switch. */
export function Toggle({ checked, onChange, label, title, testId }: Props) {
  return (
    <Switch.Root
      className="bv-switch"
      checked={checked}
      onCheckedChange={onChange}
      aria-label={label}
      title={title ?? label}
      data-testid={testId}
    >
      <Switch.Thumb className="bv-switch-thumb" />
    </Switch.Root>
  );
}
