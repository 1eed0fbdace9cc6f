import { ChevronDown } from 'lucide-react';
import { Select } from 'radix-ui';

export interface SelectOption {
  value: string;
  label: string;
}

/**
 * A drop-down list of plain-text entries. Radix's select cannot hold an
 * empty value, so callers map "no choice" (a null setting) to a value of their own.
 */
export function SelectField({
  value,
  options,
  onChange,
  testId,
  label,
}: {
  value: string;
  options: readonly SelectOption[];
  onChange(value: string): void;
  testId?: string;
  label?: string;
}) {
  return (
    <Select.Root value={value} onValueChange={onChange}>
      <Select.Trigger className="bv-select" data-testid={testId} aria-label={label}>
        <Select.Value />
        <Select.Icon className="bv-select-icon">
          <ChevronDown size={14} />
        </Select.Icon>
      </Select.Trigger>
      <Select.Portal>
        <Select.Content className="bv-select-content" position="popper" sideOffset={4}>
          <Select.Viewport className="bv-select-viewport">
            {options.map((option) => (
              <Select.Item key={option.value} value={option.value} className="bv-select-item">
                <Select.ItemText>{option.label}</Select.ItemText>
              </Select.Item>
            ))}
          </Select.Viewport>
        </Select.Content>
      </Select.Portal>
    </Select.Root>
  );
}
