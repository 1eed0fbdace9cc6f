import { useState } from 'react';
import { Button } from '../../../../components';
import { useTranslation } from '../../../../i18n';
import { statsStore } from '../../../../stores/stats';

/** Clearing takes two clicks on the same button; moving the pointer away disarms it. */
export function ClearInsightsButton() {
  const t = useTranslation();
  const [armed, setArmed] = useState(false);
  return (
    <Button
      variant={armed ? 'danger' : 'secondary'}
      data-armed={armed}
      data-testid="insights-clear"
      onClick={() => {
        if (armed) statsStore.getState().clear();
        setArmed(!armed);
      }}
      onMouseLeave={() => setArmed(false)}
      onBlur={() => setArmed(false)}
    >
      {t(armed ? 'insights.clearConfirm' : 'insights.clear')}
    </Button>
  );
}
