// "JSON/HTML": the whole config as JSON text, taken over as it is typed once it is a config the renderers can draw.

export function JsonTab({
  text,
  error,
  onText,
}: {
  text: string;
  error: string | null;
  onText: (text: string) => void;
}) {
  return (
    <div className="tpl-ed__json">
      <div className="tpl-ed__json-bar">
        <span>template.config.json</span>
        {error && (
          <span className="tpl-ed__json-error" role="alert">
            {error}
          </span>
        )}
      </div>
      <textarea
        className="tpl-ed__json-text"
        aria-label="template.config.json"
        spellCheck={false}
        value={text}
        onChange={(e) => onText(e.target.value)}
      />
      <p className="tpl-ed__hint">
        Edita el JSON directamente para configuraciones avanzadas. Los cambios se reflejan en tiempo real.
      </p>
    </div>
  );
}
