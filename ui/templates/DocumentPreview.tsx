// A document drawn through its visual template as an A4 sheet on screen.
// When the sheet cannot be drawn (a drawing error, or markup too short to
// be a page) a diagnostic panel takes its place.
import { useLayoutEffect, useMemo, useRef, useState, useEffect } from 'react';
import { errorText } from '../data/errors';
import { DiagnosticPanel } from './preview/DiagnosticPanel';
import { drawSheet, type SheetInput } from './preview/drawSheet';
import './preview/preview.css';

const MIN_MARKUP_LENGTH = 30;

export default function DocumentPreview({ doc, client, settings, template }: SheetInput) {
  const drawing = useMemo(() => {
    try {
      return { sheet: drawSheet({ doc, client, settings, template }), error: undefined };
    } catch (e) {
      return { sheet: null, error: e };
    }
  }, [doc, client, settings, template]);

  useEffect(() => {
    if (drawing.error !== undefined) console.error('Preview Render Error:', drawing.error);
  }, [drawing]);

  // The sheet stays mounted (hidden while the panel shows) so its markup can be measured after every drawing.
  const sheetRef = useRef<HTMLDivElement>(null);
  const [markupLength, setMarkupLength] = useState(0);
  useLayoutEffect(() => {
    setMarkupLength(sheetRef.current?.innerHTML.length ?? 0);
  });

  const error = drawing.error === undefined ? undefined : errorText(drawing.error);
  const fallback = error !== undefined || markupLength < MIN_MARKUP_LENGTH;

  return (
    <div className="tpl-preview">
      <div className={fallback ? 'tpl-preview__strip tpl-preview__strip--fallback' : 'tpl-preview__strip'}>
        Debug: HTML Length: {markupLength} chars | Status: {fallback ? 'FALLBACK' : 'OK'}
      </div>
      <div ref={sheetRef} className="tpl-preview__sheet" style={{ display: fallback ? 'none' : undefined }}>
        {drawing.sheet}
      </div>
      {fallback && <DiagnosticPanel doc={doc} client={client} template={template} error={error} />}
    </div>
  );
}
