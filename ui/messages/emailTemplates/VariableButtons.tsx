import { emailTemplateVariables } from './emailTemplate';

/**
 * The six message variables as buttons. Pressing one does not take the
 * focus, so the field being edited keeps its focus and cursor.
 */
export function VariableButtons({ onInsert }: { onInsert: (placeholder: string) => void }) {
  return (
    <div className="msg-variables">
      {emailTemplateVariables.map((v) => (
        <button
          key={v.key}
          type="button"
          className="msg-variable"
          title={v.description}
          onMouseDown={(e) => e.preventDefault()}
          onClick={() => onInsert(v.key)}
        >
          <span className="msg-variable__label">{v.label}</span>
          <code className="msg-variable__key">{v.key}</code>
        </button>
      ))}
    </div>
  );
}
